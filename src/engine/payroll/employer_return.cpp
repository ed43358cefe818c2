/*
 * Adds up employees' figures into an employer's return in whole cents and writes it out three
 * ways: as a JSON object, as a CSV header and row, and as a two-language report record for a
 * template table. shownCents turns a rand amount into cents, rounded half away from zero.
 * EmployerReturn::add sums each employee's cents and clears a sticky fits flag on any 64-bit
 * overflow. Every writer checks that flag first and throws overflow_error with kReturnTooLarge, so
 * a wrapped total is never printed. The JSON and CSV writers share one ordered list of lines, so
 * both keep the same keys in the same order.
 */
#include "engine/payroll/employer_return.hpp"

#include <cmath>
#include <stdexcept>
#include <string_view>

namespace kalvino {

// The one message for any sum beyond 64-bit cents, thrown by the return's writers and by the year
// end's totals alike.
const char* const kReturnTooLarge = "the figures of this payroll are too large to add up to a return in "
                                    "cents; check the amounts and settings";

std::optional<std::int64_t> shownCents(double rand) {
    // A NaN compares false in both tests below, so without this check it would reach frexp.
    if (!std::isfinite(rand))
        return std::nullopt;
    // The magnitude is rounded and the sign is put back at the end, which keeps rounding
    // symmetric: -0.125 rand gives -13 cents, just as 0.125 gives 13.
    const double size = std::fabs(rand);
    // 1e18 cents: a few such figures still add up within a signed 64-bit count.
    if (size >= 1.0e16)
        return std::nullopt;
    // Zero, negative zero included, has no normal mantissa to split, so it returns here.
    if (size == 0.0)
        return 0;
    // size = mantissa / 2^shift exactly, the mantissa a whole number of 53 bits; a hundred
    // times it still fits in 64 bits, so the cents and the remainder below them are exact.
    int exponent = 0;
    // frexp gives a fraction in [0.5, 1) and a power of two. Scaling the fraction by 2^53 makes
    // the mantissa a whole number from 2^52 up to below 2^53, with no loss.
    const double fraction = std::frexp(size, &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const std::uint64_t scaled = mantissa * 100;
    // shift is the number of low bits of scaled that lie below one cent. Worked case 0.125 rand:
    // fraction 0.5, exponent -2, mantissa 2^52, scaled 100 * 2^52, shift 55.
    const int shift = 53 - exponent;
    std::uint64_t cents = 0;
    // Only figures of 2^52 rand or more reach this branch. Below 1e16 the exponent is at most 54,
    // so the left shift is at most one place.
    if (shift <= 0) {
        cents = scaled << -shift; // a whole number of rand, below 2^54
    } else if (shift < 62) {
        // For 0.125 rand, whole = 12 and below = 2^54, exactly half of 2^55. The half-way test
        // therefore rounds up to 13 cents; a tie always goes away from zero because the sign is
        // applied afterwards.
        const std::uint64_t whole = scaled >> shift;
        const std::uint64_t below = scaled - (whole << shift);
        cents = whole + (below >= (std::uint64_t{1} << (shift - 1)) ? 1 : 0);
    } // else: less than a quarter of a cent
    // cents is below 1e18 here, so the signed conversion keeps its value.
    const auto signedCents = static_cast<std::int64_t>(cents);
    return rand < 0 ? -signedCents : signedCents;
}

// fits_ only ever goes from true to false, and it takes in the record's own fits flag. After an
// overflow, a total holds the wrapped value the builtin writes, and the writers refuse the return.
void EmployerReturn::add(const ReturnFigures& f) {
    fits_ = fits_ && f.fits;
    const auto sum = [this](std::int64_t& total, std::int64_t figure) {
        if (__builtin_add_overflow(total, figure, &total))
            fits_ = false;
    };
    sum(sums_.remuneration, f.remuneration);
    sum(sums_.taxableAllowances, f.taxableAllowances);
    sum(sums_.site, f.site);
    sum(sums_.paye, f.paye);
    sum(sums_.employeesTax, f.employeesTax);
    sum(sums_.uifEmployee, f.uifEmployee);
    sum(sums_.uifEmployer, f.uifEmployer);
    sum(sums_.sdl, f.sdl);
    // The lines derived from the sums must fit as well.
    std::int64_t derived = 0;
    // uifPayable and totalPayable add these sums without checks, so the same additions are tried
    // on every add. Two UIF sums each near the 64-bit limit fit alone but not together; in that
    // case fits_ turns false here.
    if (__builtin_add_overflow(sums_.uifEmployee, sums_.uifEmployer, &derived) ||
        __builtin_add_overflow(derived, sums_.sdl, &derived) ||
        __builtin_add_overflow(derived, sums_.employeesTax, &derived))
        fits_ = false;
    // Counted even when the record did not fit, so employees() counts every call.
    ++employees_;
}

// The record is kept only after keepRecords was called. It is copied in call order, even when its
// figures did not fit.
void EmployerReturn::add(const ReturnFigures& f, int line) {
    add(f);
    if (keeps_)
        records_.push_back({line, f});
}

// The magnitude is taken in unsigned arithmetic, so the most negative int64 is negated without
// overflow. Example -105: size 105, part 5, giving "-1" then ".0" then "5", that is "-1.05".
std::string centsText(std::int64_t cents) {
    const bool negative = cents < 0;
    const std::uint64_t size =
        negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    const std::uint64_t part = size % 100;
    // Appended piece by piece: g++ 12 warns, wrongly, of an overflow when text is put before a
    // temporary string in a release build.
    std::string text = negative ? "-" : "";
    text += std::to_string(size / 100);
    // A one-digit remainder needs its leading zero: 7 cents would otherwise read as .7.
    text += part < 10 ? ".0" : ".";
    text += std::to_string(part);
    return text;
}

namespace {

// A line of the return as its files write it; a line the calculator does not fill is left out
// of the JSON object and stands empty in the CSV row, so that every CSV return has one header.
struct Line {
    const char* key;
    std::string value;
    // false only for the SITE/PAYE and UIF/SDL lines that the return's columns switch off.
    bool filled = true;
};

// Every line of the return in order; `separator` keeps the rejected lines apart.
std::vector<Line> lines(const EmployerReturn& r, const std::string& calculator, const char* separator) {
    // Checked here so that neither file writer can print totals that wrapped.
    if (!r.fits())
        throw std::overflow_error(kReturnTooLarge);
    std::string listed;
    for (const int line : r.rejectedLines())
        listed += (listed.empty() ? "" : separator) + std::to_string(line);
    const ReturnFigures& s = r.sums();
    const bool split = r.columns().sitePaye;
    const bool uif = r.columns().uifSdl;
    // Total payable is always filled. SITE and PAYE follow sitePaye, and the UIF lines and SDL
    // follow uifSdl.
    return {{"calculator", calculator},
            {"employees", std::to_string(r.employees())},
            {"rejected", std::to_string(r.rejectedLines().size())},
            {"rejected_lines", listed},
            {"remuneration", centsText(s.remuneration)},
            {"taxable_allowances", centsText(s.taxableAllowances)},
            {"site", centsText(s.site), split},
            {"paye", centsText(s.paye), split},
            {"employees_tax", centsText(s.employeesTax)},
            {"uif_employee", centsText(s.uifEmployee), uif},
            {"uif_employer", centsText(s.uifEmployer), uif},
            {"uif_payable", centsText(r.uifPayable()), uif},
            {"sdl", centsText(s.sdl), uif},
            {"total_payable", centsText(r.totalPayable())}};
}

} // namespace

std::string returnJson(const EmployerReturn& r, const std::string& calculator) {
    std::string text = "{";
    // text.size() > 1 means something already follows the opening brace, so a comma goes first.
    for (const Line& line : lines(r, calculator, ",")) {
        if (!line.filled)
            continue;
        if (text.size() > 1)
            text += ',';
        // Only the calculator's name is quoted, and it is written unescaped. The rejected lines go
        // in brackets, so none gives [] and 4 and 9 give [4,9]. All other values are written bare,
        // as numbers.
        text += '"' + std::string(line.key) + "\":";
        // The calculator's name is one of kalvino-calc's own, plain letters and hyphens.
        if (std::string_view(line.key) == "calculator")
            text += '"' + line.value + '"';
        else if (std::string_view(line.key) == "rejected_lines")
            text += '[' + line.value + ']';
        else
            text += line.value;
    }
    return text + "}\n";
}

std::string returnCsv(const EmployerReturn& r, const std::string& calculator) {
    // The rejected lines share one cell, apart by spaces, so it needs no quotes.
    std::string header;
    std::string row;
    // An unfilled line still gets its header column and an empty cell, so the header is the same
    // for every calculator. The comma is chosen once per line, which keeps the header and the row
    // aligned.
    for (const Line& line : lines(r, calculator, " ")) {
        const char* comma = header.empty() ? "" : ",";
        header += comma;
        header += line.key;
        row += comma;
        if (line.filled)
            row += line.value;
    }
    return header + '\n' + row + '\n';
}

namespace {

// Rows are the report languages, English then Afrikaans; columns are the periods 0 to 11 in
// tax-year order.
constexpr const char* kMonths[2][12] = {
    {"March 2011", "April 2011", "May 2011", "June 2011", "July 2011", "August 2011", "September 2011",
     "October 2011", "November 2011", "December 2011", "January 2012", "February 2012"},
    {"Maart 2011", "April 2011", "Mei 2011", "Junie 2011", "Julie 2011", "Augustus 2011", "September 2011",
     "Oktober 2011", "November 2011", "Desember 2011", "Januarie 2012", "Februarie 2012"}};

// The most rejected lines a printed return names; the rest are counted.
constexpr std::size_t kNamedLines = 60;

// Any language other than Afrikaans gets the English text.
const char* pick(ReportLanguage language, const char* english, const char* afrikaans) {
    return language == ReportLanguage::Afrikaans ? afrikaans : english;
}

} // namespace

std::string returnPeriodName(int period, ReportLanguage language) {
    // Any period outside 0 to 11, negative ones included, names the whole tax year.
    // employerReturnRecord uses the same test for its title.
    if (period < 0 || period >= kWholeTaxYear)
        return pick(language, "Tax year 01/03/2011 - 29/02/2012", "Belastingjaar 01/03/2011 - 29/02/2012");
    return kMonths[language == ReportLanguage::Afrikaans ? 1 : 0][period];
}

// Built once, on the first call, and then shared. Field names must match the keys
// employerReturnRecord fills: captions and flags as Text, amounts as Double.
const FeedTable& employerReturnTable() {
    using T = FieldType;
    static const FeedTable table{"EmpReturn", true, {{"Title", T::Text},      {"EmployerCap", T::Text},
                                                     {"Employer", T::Text},   {"PeriodCap", T::Text},
                                                     {"Period", T::Text},     {"EmployeesCap", T::Text},
                                                     {"Employees", T::Text},  {"RejectedCap", T::Text},
                                                     {"Rejected", T::Text},   {"RejectedLines", T::Text},
                                                     {"RemCap", T::Text},     {"RemNum", T::Double},
                                                     {"AllowCap", T::Text},   {"AllowNum", T::Double},
                                                     {"SplitShown", T::Text}, {"SITECap", T::Text},
                                                     {"SITENum", T::Double},  {"PAYECap", T::Text},
                                                     {"PAYENum", T::Double},  {"TaxCap", T::Text},
                                                     {"TaxNum", T::Double},   {"UIFShown", T::Text},
                                                     {"UIFEmpeCap", T::Text}, {"UIFEmpeNum", T::Double},
                                                     {"UIFEmprCap", T::Text}, {"UIFEmprNum", T::Double},
                                                     {"UIFCap", T::Text},     {"UIFNum", T::Double},
                                                     {"SDLCap", T::Text},     {"SDLNum", T::Double},
                                                     {"TotalCap", T::Text},   {"TotalNum", T::Double},
                                                     {"Rule", T::Text},       {"EOE", T::Text}}};
    return table;
}

ReportRecord employerReturnRecord(const EmployerReturn& r, int period, const std::string& employer,
                                  ReportLanguage l) {
    if (!r.fits())
        throw std::overflow_error(kReturnTooLarge);
    // Cents back to rand for the Double fields: 12345 cents shows as 123.45.
    const auto rand = [](std::int64_t cents) { return static_cast<double>(cents) / 100.0; };
    const ReturnFigures& s = r.sums();
    ReportRecord out;
    const bool year = period < 0 || period >= kWholeTaxYear;
    out.text("Title", year ? pick(l, "Annual return", "Jaarlikse opgawe")
                           : pick(l, "Monthly return", "Maandelikse opgawe"));
    out.text("EmployerCap", pick(l, "Employer", "Werkgewer"));
    out.text("Employer", employer);
    out.text("PeriodCap", pick(l, "Period", "Tydperk"));
    out.text("Period", returnPeriodName(period, l));
    out.text("EmployeesCap", pick(l, "Employees computed", "Werknemers bereken"));
    out.text("Employees", std::to_string(r.employees()));
    out.text("RejectedCap", pick(l, "Records rejected (not added up)", "Rekords verwerp (nie bygetel nie)"));
    const std::vector<int>& rejected = r.rejectedLines();
    out.text("Rejected", std::to_string(rejected.size()));
    std::string named;
    // At most kNamedLines numbers are listed, comma-separated. With 65 rejections, the first 60
    // are named and " and 5 more" follows.
    for (std::size_t k = 0; k < rejected.size() && k < kNamedLines; ++k)
        named += (k ? ", " : "") + std::to_string(rejected[k]);
    if (rejected.size() > kNamedLines)
        named += std::string(pick(l, " and ", " en ")) + std::to_string(rejected.size() - kNamedLines) +
                 pick(l, " more", " meer");
    // The singular caption is used only for exactly one rejection. With none, the text stays
    // empty, caption included.
    const char* lines = rejected.size() == 1 ? pick(l, "Line ", "Reël ") : pick(l, "Lines ", "Reëls ");
    out.text("RejectedLines", named.empty() ? "" : lines + named);
    out.text("RemCap", pick(l, "Remuneration", "Besoldiging"));
    out.number("RemNum", rand(s.remuneration));
    out.text("AllowCap", pick(l, "Taxable allowances", "Belasbare toelaes"));
    out.number("AllowNum", rand(s.taxableAllowances));
    // The flag is text: "1" when the columns fill these lines, empty otherwise. The amounts are
    // written either way.
    out.text("SplitShown", r.columns().sitePaye ? "1" : "");
    out.text("SITECap", pick(l, "SITE", "SIBW"));
    out.number("SITENum", rand(s.site));
    out.text("PAYECap", pick(l, "PAYE", "LBS"));
    out.number("PAYENum", rand(s.paye));
    out.text("TaxCap", pick(l, "Employees' tax (PAYE)", "Werknemersbelasting (LBS)"));
    out.number("TaxNum", rand(s.employeesTax));
    out.text("UIFShown", r.columns().uifSdl ? "1" : "");
    out.text("UIFEmpeCap", pick(l, "U.I.F. contribution employee", "U.I.F. bydrae werknemer"));
    out.number("UIFEmpeNum", rand(s.uifEmployee));
    out.text("UIFEmprCap", pick(l, "U.I.F. contribution employer", "U.I.F. bydrae werkgewer"));
    out.number("UIFEmprNum", rand(s.uifEmployer));
    out.text("UIFCap", pick(l, "U.I.F. payable", "U.I.F. betaalbaar"));
    out.number("UIFNum", rand(r.uifPayable()));
    out.text("SDLCap", "S.D.L.");
    out.number("SDLNum", rand(s.sdl));
    out.text("TotalCap", pick(l, "Total payable", "Totaal betaalbaar"));
    out.number("TotalNum", rand(r.totalPayable()));
    out.text("Rule", pick(l, "Each total adds up every employee's figure as rounded to the cent.",
                          "Elke totaal tel elke werknemer se bedrag op soos tot die sent afgerond."));
    out.text("EOE", pick(l, "(E.& O.E.)", "(B.& F.W.)"));
    return out;
}

} // namespace kalvino
