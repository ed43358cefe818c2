/*
 * Checks reportFileName against a table of employee keys, among them path parts, drive letters,
 * markup, accented letters and control characters, and checks each name for slashes, backslashes,
 * '..' and a leading dot.
 */
#include "cli/report_sink.hpp"

#include <gtest/gtest.h>

namespace kalvino::cli {
namespace {

// Whatever the employee key holds, the report lands in the report folder under a plain name.
TEST(ReportFileName, NamesStayInsideTheReportFolder) {
    // line leads the name, padded to four digits when shorter (3 gives 0003) and written whole
    // when longer (123456).
    const struct {
        int line;
        const char* employee;
        const char* file;
    } cases[] = {
        {3, "Jan van der Merwe", "0003-Jan_van_der_Merwe.pdf"},
        {12, "", "0012.pdf"},
        {1, "../../etc/passwd", "0001-etc_passwd.pdf"},
        {1, "/absolute/path", "0001-absolute_path.pdf"},
        {1, "..", "0001.pdf"},
        {1, ".hidden", "0001-hidden.pdf"},
        {1, "C:\\Users\\x", "0001-C_Users_x.pdf"},
        {1, "<b>&\"x\"", "0001-b_x.pdf"},
        {1, "Zoë Nel-Botha", "0001-Zo_Nel-Botha.pdf"},
        {1, "a\nb\0c", "0001-a_b.pdf"},
        {123456, "Sam", "123456-Sam.pdf"},
    };
    for (const auto& c : cases) {
        // The \0 in "a\nb\0c" ends the C string, so reportFileName sees only "a\nb".
        const std::string name = reportFileName(c.line, c.employee);
        EXPECT_EQ(name, c.file) << c.employee;
        EXPECT_EQ(name.find_first_of("/\\"), std::string::npos);
        EXPECT_EQ(name.find(".."), std::string::npos);
        EXPECT_NE(name.front(), '.');
    }
}

} // namespace
} // namespace kalvino::cli
