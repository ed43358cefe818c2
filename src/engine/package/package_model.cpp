#include "engine/package/package_model.hpp"

#include "engine/model/registry.hpp"
#include "engine/package/package_report.hpp"
#include "engine/tax/entry.hpp"
#include "engine/tax/rules.hpp"
#include "engine/tax/year_2012.hpp"

#include <array>

namespace kalvino {

namespace {

// An amount of the package: one member of SalaryPackage, read and written as it stands.
template <Money SalaryPackage::*M>
InputField<SalaryPackage> amountField(const char* key, const char* objectName, const char* label,
                                      FieldKind kind = FieldKind::Decimal) {
    return {key, objectName, label, kind, -kLargestAmount, kLargestAmount, memberValue<M>, setMember<M>};
}

std::vector<InputField<SalaryPackage>> packageInputs(const char* amountLabel) {
    using P = SalaryPackage;
    return {
        {"age", "numAge", "Taxpayer's age", FieldKind::Age, -32768, 32767,
         [](const P& in) { return static_cast<double>(in.age); },
         // The field's range keeps the value within a 16-bit whole number of years.
         [](P& in, double v) { in.age = ageFromValue(v).value_or(0); }},
        amountField<&P::amount>(kPackageAmountKey, "numNetMonSalReq", amountLabel),
        amountField<&P::carValue>("car_value", "numCompCar", "Company car value"),
        amountField<&P::carCost>("car_cost", "numCCCompCar", "Company car cost"),
        amountField<&P::travelAllowance>("travel_allowance", "numTravAll", "Travel allowance"),
        amountField<&P::medicalAid>("medical_aid", "numMedAidCont", "Medical aid contributions"),
        amountField<&P::medicalAidEmployer>("medical_aid_employer", "numCCMedAidCont",
                                            "Employer's medical aid contributions"),
        amountField<&P::principalMembers>("principal_members", "numPMems",
                                          "Principal member & first beneficiary", FieldKind::Whole),
        amountField<&P::additionalBeneficiaries>("additional_beneficiaries", "numAddBens",
                                                 "Number of additional beneficiaries ", FieldKind::Whole),
        amountField<&P::otherFringeBenefits>("other_fringe_benefits", "numOTaxFB",
                                             "Other taxable f/benefits"),
        amountField<&P::ra>("ra", "numRADeduct", "R/A ded. (directive?)"),
        {"ra_directive", "Option3(0)", "&Yes", FieldKind::YesNo, 0, 1,
         [](const P& in) { return in.raDirective ? 1.0 : 0.0; },
         [](P& in, double v) { in.raDirective = v != 0.0; }},
        amountField<&P::medicalDeductions>("medical_deductions", "numMedDeduct", "Medical deductions"),
    };
}

template <Money RaLimits::*M> double raLimit(const PackageResult& r) {
    return r.raLimits.*M;
}

// A figure the windows show in a field of its own, or (no control) only kalvino-calc writes.
ResultField<PackageResult> result(const char* key, const char* objectName, const char* label,
                                  double (*get)(const PackageResult&)) {
    return {key, objectName, label, 2, get};
}

std::vector<ResultField<PackageResult>> packageResults(PackageDirection direction) {
    using R = PackageResult;
    const bool forward = direction == PackageDirection::Forward;
    std::vector<ResultField<PackageResult>> results{
        result("employee_pension", "numPenDeduct", "Pension deducted", memberValue<&R::employeePension>),
        result("employer_pension", "numCCPenDeduct", "Employer's pension", memberValue<&R::employerPension>),
        result("employee_provident", "numProvFund", "Provident fund", memberValue<&R::employeeProvident>),
        result("employer_provident", "numCCProvFund", "Employer's provident fund",
               memberValue<&R::employerProvident>),
        // Shown in the RA deduction's own field, which the next calculation starts from.
        result("ra_allowed", nullptr, "R/A allowed", memberValue<&R::raAllowed>),
        result("tax", "numTaxDeduct", "Tax deduction", memberValue<&R::tax>),
        result("uif_employee", "numUIFCont", "UIF contribution", memberValue<&R::uifEmployee>),
        result("uif_employer", "numCCUIFCont", "Employer's UIF contribution", memberValue<&R::uifEmployer>),
        // The label stands in the employee's column, the levy in the cost-to-company column.
        result("sdl", "numCCSkillLev", "Skills levy", memberValue<&R::sdl>),
        forward ? result("take_home", "numGrossSal", "Net salary(take-home)", memberValue<&R::takeHome>)
                : result("gross_salary", "numGrossSal", "Gross salary", memberValue<&R::grossSalary>),
        result("total_cost", "numTotCostComp", "Total cost to company R", memberValue<&R::totalCost>),
        result("once_off", "numOnceOff", "once-off cost", memberValue<&R::onceOff>),
        result("tax_free_medical", nullptr, "Tax-free medical aid", memberValue<&R::taxFreeMedical>),
        result("car_benefit", nullptr, "Company car benefit", memberValue<&R::carBenefit>),
        result("medical_cap", nullptr, "Medical aid limit", memberValue<&R::medicalCap>),
        result("medical_balance", nullptr, "Medical aid above the limit", memberValue<&R::medicalBalance>),
        result("ra_limit_a", nullptr, "R/A limit A", raLimit<&RaLimits::a>),
        result("ra_limit_b", nullptr, "R/A limit B", raLimit<&RaLimits::b>),
        result("ra_limit_c", nullptr, "R/A limit C", raLimit<&RaLimits::c>),
        result("ra_limit", nullptr, "R/A limit", raLimit<&RaLimits::limit>),
        // Shown in the medical deductions' own field: 0 below 65.
        result("medical_deductions", nullptr, "Medical deductions", memberValue<&R::medicalDeductions>),
    };
    if (!forward) {
        results.push_back(result("trial_gross", nullptr, "Trial gross", memberValue<&R::trialGross>));
        results.push_back(result("computed_net", nullptr, "Computed net", memberValue<&R::computedNet>));
    }
    // Whether the back search found no gross salary: true or false, after every figure.
    results.push_back(
        result("no_result", nullptr, "No result", [](const R& r) { return r.noResult ? 1.0 : 0.0; }));
    results.back().written = ResultField<PackageResult>::Written::YesNo;
    return results;
}

// The four other-expense rows: a description the report prints beside each, the amount the
// employee pays and the amount shown in the cost-to-company column. A record gives the amounts
// of every row as one array, and the cost-to-company amounts as another.
ListField<SalaryPackage> otherExpenseRows() {
    using P = SalaryPackage;
    using E = OtherExpense;
    constexpr auto rows = &P::otherExpenses;
    return {"other_expenses",
            4,
            {{.key = nullptr,
              .objectName = "txtOtherDet",
              .label = "Other expense",
              .kind = FieldKind::Text,
              .getText = listText<rows, &E::description>,
              .setText = setListText<rows, &E::description>},
             {.key = "other_expenses",
              .objectName = "numOtherDet",
              .label = "Amount",
              .kind = FieldKind::Decimal,
              .minimum = -kLargestAmount,
              .maximum = kLargestAmount,
              .get = listValue<rows, &E::amount>,
              .set = setListValue<rows, &E::amount>},
             // The cost-to-company amount takes the amount as it is typed; the clerk may change it.
             {.key = "other_expenses_cc",
              .objectName = "numOtherDetCC",
              .label = "Cost to company",
              .kind = FieldKind::Decimal,
              .minimum = -kLargestAmount,
              .maximum = kLargestAmount,
              .get = listValue<rows, &E::costToCompany>,
              .set = setListValue<rows, &E::costToCompany>,
              .follows = "other_expenses"}}};
}

// The form, row by row: the cost-to-company column repeats the package amount (forward), the
// travel allowance and the fringe benefits as they are typed.
std::vector<PackageRow> packageRows(PackageDirection direction) {
    const bool forward = direction == PackageDirection::Forward;
    return {
        {"age", nullptr, nullptr, false},
        {"amount", nullptr, forward ? "numCCNetMonSalReq" : nullptr},
        {"car_value", "car_cost"},
        {"travel_allowance", nullptr, "numCCTravAll"},
        {"medical_aid", "medical_aid_employer"},
        {"principal_members", nullptr, nullptr, false, nullptr, year2012::kMedicalSchemeFeesCapMemberNote},
        {"additional_beneficiaries", nullptr, nullptr, false, nullptr,
         year2012::kMedicalSchemeFeesCapDependantNote},
        {"other_fringe_benefits", nullptr, "numCCOTaxFB"},
        {"employee_pension", "employer_pension"},
        {"employee_provident", "employer_provident"},
        {"ra", nullptr, nullptr, true, nullptr, nullptr, "ra_directive"},
        {"medical_deductions"},
        {"uif_employee", "uif_employer"},
        // The levy's caption stands in the employee's column, the levy in the other.
        {nullptr, "sdl", nullptr, false, "Skills levy"},
        {"tax"},
    };
}

const PackageModel& chosenPackage(std::size_t window);

// The calculation of one window: the gross search back, and the figures of the package forward.
template <PackageDirection D, PackagePeriod T>
Calculation<SalaryPackage, PackageResult> packageCalculation(const SalaryPackage& in, const Setup& setup) {
    PackageOutcome outcome = CalculatePackage(D, in, T, setup);
    return {outcome.result, std::move(outcome.next), std::move(outcome.warnings), std::move(outcome.refusal)};
}

// The SalPackage record of one window; it prints in one language whichever is asked for.
template <PackageDirection D, PackagePeriod T>
ReportRecord packageRecord(const SalaryPackage& in, const PackageResult& result, const std::string& taxpayer,
                           ReportLanguage) {
    return salPackageReportRecord(D, T, in, result, taxpayer);
}

template <PackageDirection D, PackagePeriod T> PackageModel makePackageModel() {
    const char* amountLabel =
        D == PackageDirection::Forward ? "Total package amount" : packagePeriodRules(T).salaryRequiredCaption;
    PackageModel m{};
    m.direction = D;
    m.period = T;
    m.inputs = packageInputs(amountLabel);
    m.list = otherExpenseRows();
    m.results = packageResults(D);
    m.settings = &packageSetupFields();
    m.check = D == PackageDirection::Back ? checkFringeBenefits : nullptr;
    m.outcome = packageCalculation<D, T>;
    m.report = packageRecord<D, T>;
    m.choices = packageChoiceKeys();
    m.chosen = [](std::size_t window) -> const CalculatorModel<SalaryPackage, PackageResult>& {
        return chosenPackage(window);
    };
    m.rows = completeRows(packageRows(D), m.inputs);
    // The total cost's label carries its own "R".
    m.closingRows = {{D == PackageDirection::Forward ? "take_home" : "gross_salary"},
                     {"total_cost", nullptr, nullptr, false}};
    m.onceOff = "once_off";
    return m;
}

} // namespace

std::vector<PackageRow> completeRows(std::vector<PackageRow> rows,
                                     const std::vector<InputField<SalaryPackage>>& inputs) {
    const auto rowOf = [&rows](std::string_view key) -> std::ptrdiff_t {
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (const char* named : {rows[r].employee, rows[r].costToCompany, rows[r].beside})
                if (named && key == named)
                    return static_cast<std::ptrdiff_t>(r);
        return -1;
    };
    std::ptrdiff_t after = -1; // the row of the input declared before
    for (const InputField<SalaryPackage>& f : inputs) {
        const std::ptrdiff_t r = rowOf(f.key);
        if (r >= 0) {
            after = r;
            continue;
        }
        rows.insert(rows.begin() + after + 1,
                    PackageRow{f.key, nullptr, nullptr, f.kind == FieldKind::Decimal});
        after += 1;
    }
    return rows;
}

const std::vector<ChoiceKey>& packageChoiceKeys() {
    static const std::vector<ChoiceKey> keys{{kPackageDirectionKey, {"forward", "back"}},
                                             {kPackagePeriodKey, {"monthly", "annual"}}};
    return keys;
}

namespace {

// The windows in the order of the choices' values: direction, then period.
const PackageModel& chosenPackage(std::size_t window) {
    using D = PackageDirection;
    using T = PackagePeriod;
    static const std::array<PackageModel, 4> models{
        makePackageModel<D::Forward, T::Monthly>(), makePackageModel<D::Forward, T::Annual>(),
        makePackageModel<D::Back, T::Monthly>(), makePackageModel<D::Back, T::Annual>()};
    return models.at(window);
}

} // namespace

const PackageModel& packageModel(PackageDirection direction, PackagePeriod period) {
    return chosenPackage((direction == PackageDirection::Forward ? 0 : 2) +
                         (period == PackagePeriod::Monthly ? 0 : 1));
}

const InputField<SalaryPackage>* findPackageInput(const PackageModel& model, std::string_view key) {
    for (const InputField<SalaryPackage>& f : model.inputs)
        if (key == f.key)
            return &f;
    return nullptr;
}

const ResultField<PackageResult>* findPackageResult(const PackageModel& model, std::string_view key) {
    for (const ResultField<PackageResult>& f : model.results)
        if (key == f.key)
            return &f;
    return nullptr;
}

} // namespace kalvino
