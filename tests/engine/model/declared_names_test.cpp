// Every window control name and kalvino-calc key stands once in src/: in the declaration that
// the window, the batch reader and the report all read. A name written a second time (a window
// that finds its field by a key of its own, a hand list of controls) can drift from the first
// unnoticed: the field then goes unread, or a record's key is refused or read into the wrong
// input.
#include "common/source_literals.hpp"
#include "engine/car/car_allowance_model.hpp"
#include "engine/car/car_comparison_model.hpp"
#include "engine/car/company_car_fields.hpp"
#include "engine/house/company_house_model.hpp"
#include "engine/model/registry.hpp"
#include "engine/model/setup_fields.hpp"
#include "engine/package/package_model.hpp"
#include "engine/period/period_model.hpp"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kalvino::test {
namespace {

// The names the declarations give, read from them as the programs read them.
struct DeclaredNames {
    std::set<std::string> names;

    void add(const char* name) {
        if (name && *name)
            names.insert(name);
    }
    template <typename Inputs> void addInputs(const std::vector<InputField<Inputs>>& inputs) {
        for (const InputField<Inputs>& f : inputs) {
            add(f.key);
            add(f.objectName);
            if (f.pair) {
                add(f.pair->firstBox);
                add(f.pair->secondBox);
            }
        }
    }
    template <typename Result> void addResults(const std::vector<ResultField<Result>>& results) {
        for (const ResultField<Result>& f : results) {
            add(f.key);
            add(f.objectName);
        }
    }
    template <typename Inputs, typename Result> void addModel(const CalculatorModel<Inputs, Result>& model) {
        addInputs(model.inputs);
        addResults(model.results);
    }
};

DeclaredNames declaredNames() {
    DeclaredNames d;
    d.addModel(annualModel());
    d.addModel(monthlyModel());
    d.addModel(weeklyModel());
    d.addModel(dailyModel());
    d.addModel(companyHouseModel());
    d.addModel(carAllowanceModel());
    d.addModel(carComparisonModel());
    d.addModel(companyCarVehicleModel());
    d.add(companyCarVehicles().key);
    for (const PackageDirection direction : {PackageDirection::Forward, PackageDirection::Back})
        for (const PackagePeriod period : {PackagePeriod::Monthly, PackagePeriod::Annual}) {
            const PackageModel& model = packageModel(direction, period);
            d.addInputs(model.inputs);
            d.addResults(model.results);
            d.add(model.list.key);
            for (const ListItemField<SalaryPackage>& f : model.list.fields) {
                d.add(f.key);
                d.add(f.objectName);
            }
            for (const PackageRow& row : model.rows)
                d.add(row.mirror);
        }
    for (const ChoiceKey& k : packageChoiceKeys())
        d.add(k.key);
    for (const SettingField& f : setupFields()) {
        d.add(f.key);
        d.add(f.objectName);
        d.add(f.otherOption);
    }
    // The main window's menus and their items.
    for (const CalculatorEntry& e : calculatorRegistry()) {
        d.add(e.menu);
        d.add(e.action);
    }
    return d;
}

// The files that declare calculators, their settings and the menus. Each may write a name once:
// the declarations of different calculators name their own fields alike ("salary", and the
// original's "silgEdit1" on many windows).
const std::set<std::string> kDeclarationFiles{
    "engine/period/period_model.cpp",
    "engine/house/company_house_model.cpp",
    "engine/car/car_allowance_model.cpp",
    "engine/car/car_comparison_model.cpp",
    "engine/car/car_comparison_model.hpp",
    "engine/car/car_allowance.hpp",
    "engine/car/own_car.hpp",
    "engine/car/company_car_fields.cpp",
    "engine/car/company_car_fields.hpp",
    "engine/package/package_model.cpp",
    "engine/model/setup_fields.cpp",
    "engine/model/registry.cpp",
    "engine/model/registry.hpp",
    // Keys a check's refusal names beside the declaration, as constants of their own.
    "engine/period/period_inputs.hpp",
    "engine/period/weekly.hpp",
    "engine/house/company_house.hpp",
    "engine/car/single_payment.hpp",
    "engine/package/salary_package.hpp",
};

// Writings the rule leaves alone, by file: each name of the list, or, with none listed, every
// declared name the file writes. Each must still be needed.
struct Excepted {
    const char* file;
    std::set<std::string> names;
};
const std::vector<Excepted>& exceptedWritings() {
    static const std::vector<Excepted> excepted{
        // Names the file uses for something other than the declared field: the employer's return
        // and the year end's own fields, named as the figures they add up; the year-end command's
        // argument; the About box's and the print panel's own controls; a figure's label that
        // reads as its key.
        {"engine/payroll/employer_return.cpp", {"paye", "sdl", "site", "uif_employee", "uif_employer"}},
        {"records/year_end_files.cpp",
         {"months", "paye", "period", "sdl", "uif_employee", "uif_employer", "year"}},
        {"cli/year_end.cpp", {"months"}},
        {"app/shell/frmAbout.cpp", {"Check1"}},
        {"app/report/PrintPanel.hpp", {"Text1"}},
        {"app/package/PackageWindow.cpp", {"Text1"}},
        {"engine/house/company_house_model.cpp", {"rate"}},
        // The weekly and daily windows, declared in one file, name their own controls alike.
        {"engine/period/period_model.cpp", {"sidbEdit1", "sidbEdit2", "sidbEdit3", "sidbEdit4", "sidbEdit6"}},
        // The car allowance's and the car comparison's windows, declared together, name their own
        // controls alike.
        {"engine/car/own_car.hpp", {"Option4", "silgEdit8", "silgEdit9", "silgEdit10", "silgEdit11"}},
        // Named by key beside their declarations: the package form's rows naming the inputs and
        // figures by key.
        {"engine/package/package_model.cpp", {}},
    };
    return excepted;
}

bool excepted(const std::string& file, const std::string& name) {
    for (const Excepted& e : exceptedWritings())
        if (file == e.file && (e.names.empty() || e.names.count(name)))
            return true;
    return false;
}

TEST(DeclaredNames, NoControlNameOrKeyIsWrittenTwiceInTheSources) {
    const std::set<std::string> names = declaredNames().names;
    std::map<std::string, std::vector<std::string>> writings;
    std::map<std::string, std::set<std::string>> exceptedSeen; // file, names it writes
    const std::vector<SourceFile> files = sourceFiles(KALVINO_SOURCE_DIR);
    EXPECT_GT(files.size(), 100u) << "the source tree was not found at " << KALVINO_SOURCE_DIR;
    std::size_t found = 0;
    for (const SourceFile& file : files) {
        std::set<std::string> declaredHere;
        for (const StringLiteral& s : stringLiterals(file.text)) {
            if (!names.count(s.text))
                continue;
            ++found;
            // A declaration file's first writing of a name is its declaration.
            if (kDeclarationFiles.count(file.path) && declaredHere.insert(s.text).second)
                continue;
            if (excepted(file.path, s.text)) {
                exceptedSeen[file.path].insert(s.text);
                continue;
            }
            writings[s.text].push_back(file.path + ":" + std::to_string(s.line));
        }
    }
    EXPECT_GT(found, names.size()) << "the search found too few of the names";

    std::string listed;
    for (const auto& [name, places] : writings) {
        listed += "\n  " + name + ":";
        for (const std::string& p : places)
            listed += " " + p;
    }
    EXPECT_TRUE(listed.empty()) << "control names or kalvino-calc keys written again in src/ beside their "
                                   "declaration:"
                                << listed;

    // An exception no longer needed goes from the list.
    for (const Excepted& e : exceptedWritings()) {
        const std::set<std::string>& seen = exceptedSeen[e.file];
        if (e.names.empty()) {
            EXPECT_FALSE(seen.empty()) << e.file << " writes no declared name: take it off the list";
        }
        for (const std::string& name : e.names)
            EXPECT_TRUE(seen.count(name))
                << e.file << " no longer writes " << name << ": take it off the list";
    }
}

} // namespace
} // namespace kalvino::test
