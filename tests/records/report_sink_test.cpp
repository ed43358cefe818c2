#include "records/report_sink.hpp"

#include <gtest/gtest.h>

namespace kalvino::records {
namespace {

// Whatever the employee key holds, the report lands in the report folder under a plain name.
TEST(ReportFileName, NamesStayInsideTheReportFolder) {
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
        {1, "Zoë Nel-Botha", "0001-Zoë_Nel-Botha.pdf"},
        {1, "a\nb\0c", "0001-a_b.pdf"},
        {123456, "Sam", "123456-Sam.pdf"},
    };
    for (const auto& c : cases) {
        const std::string name = reportFileName(c.line, c.employee);
        EXPECT_EQ(name, c.file) << c.employee;
        EXPECT_EQ(name.find_first_of("/\\"), std::string::npos);
        EXPECT_EQ(name.find(".."), std::string::npos);
        EXPECT_NE(name.front(), '.');
    }
}

// A clerk's letters stay, in any script; what could move, hide or disguise the file does not.
TEST(ReportFileName, KeepsTheClerksLetters) {
    const struct {
        int line;
        std::string employee;
        std::string file;
    } cases[] = {
        {7, "\xC3\xA9l\xC3\xA8ve Zo\xC3\xAB", "0007-\xC3\xA9l\xC3\xA8ve_Zo\xC3\xAB.pdf"},     // élève Zoë
        {2, "\xC3\x89MILE \xC3\x85SE", "0002-\xC3\x89MILE_\xC3\x85SE.pdf"},                   // ÉMILE ÅSE
        {3, "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", "0003-\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD.pdf"}, // Иван
        {4, "Ren\x65\xCC\x81", "0004-Ren\x65\xCC\x81.pdf"}, // an accent after its letter
        {5, "../\xC3\xA9/..", "0005-\xC3\xA9.pdf"},         // separators and dots
        {6,
         "Zo\xC3\xAB\xE2\x80\xAE"
         "fdp.exe",
         "0006-Zo\xC3\xAB_fdp_exe.pdf"}, // right-to-left override
        {8,
         "a\xC2\xA0"
         "b\xC2\x85"
         "c\xE2\x80\x8B"
         "d",
         "0008-a_b_c_d.pdf"}, // no-break space, C1 control, zero width
        {9,
         "bad\xC3\x28"
         "byte\xFF\xC0\xAF",
         "0009-bad_byte.pdf"}, // not UTF-8, an overlong "/"
        {10,
         "\xEF\xBB\xBF"
         "CON",
         "0010-CON.pdf"}, // a byte-order mark; a device name
        {11, std::string(60, 'x') + "\xC3\xA9", "0011-" + std::string(60, 'x') + "\xC3\xA9.pdf"},
        {12, std::string(150, 'x') + std::string(30, '\xC3'), "0012-" + std::string(150, 'x') + ".pdf"},
        // Slashes, dots and colons that only look like ASCII's: division and fraction slash, big
        // solidus, full-width solidus and reverse solidus, set minus, box diagonal, ideographic
        // full stop, full-width colon and ratio.
        {13,
         "Jan\xE2\x88\x95..\xE2\x81\x84x\xE2\xA7\xB8y\xEF\xBC\x8Fz\xEF\xBC\xBCw\xE2\x88\x96v\xE2\x95\xB1u"
         "\xE3\x80\x82t\xEF\xBC\x9As\xE2\x88\xB6r",
         "0013-Jan_x_y_z_w_v_u_t_s_r.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reportFileName(c.line, c.employee), c.file) << c.employee;
    std::string long_;
    for (int k = 0; k < 120; ++k)
        long_ += "\xC3\xA9";
    const std::string capped = reportFileName(1, long_);
    EXPECT_EQ(capped, "0001-" + long_.substr(0, 200) + ".pdf");
}

} // namespace
} // namespace kalvino::records
