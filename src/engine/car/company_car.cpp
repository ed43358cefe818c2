#include "engine/car/company_car.hpp"

#include "engine/car/travel_engine.hpp"
#include "engine/tax/rules.hpp"
#include "engine/tax/year_2012.hpp"

#include <limits>
#include <stdexcept>

namespace kalvino {

namespace {

// 3.5 % of the determined value a month, 3.25 % when a maintenance plan came with the car,
// spread over the 366 days of the tax year.
double inclusionFactor(std::int16_t maintIncluded) {
    const double rate = maintIncluded == 1 ? year2012::kCompanyCarBenefitPercentMaintenancePlan
                                           : year2012::kCompanyCarBenefitPercent;
    return rate * 12.0 / (year2012::kDaysInYear * 100.0);
}

// The benefit for the days of use before any private share is applied.
double fullBenefit(const CompanyCarRecord& r, int days) {
    return inclusionFactor(r.MaintIncluded) * r.CCPrice * days;
}

// The fuel the employee bore: from the SARS rate when the table is used, else actual costs;
// what the employer reimbursed is off either way.
double fuelBorne(const CompanyCarRecord& r, Money fuelComponent) {
    const Money fuel = r.SARSTable == 1 ? fuelComponent : r.ActualExpEmployee;
    return fuel - r.FuelReimbEmployer;
}

double otherCostsBorne(const CompanyCarRecord& r) {
    return r.EmpPaidInsurance + r.EmpPaidLicence + r.EmpPaidMaintenance;
}

// Fuel and expenses may take the true inclusion down to nothing, never below: the
// adjustment does not go under minus the code 3802 amount.
double notBelowLess3802(double adjustment, Money actual3802) {
    return -actual3802 > adjustment ? -actual3802 : adjustment;
}

int daysOfUse(const CompanyCarRecord& r) {
    return r.CCEndDate - r.CCStartDate + 1;
}

// One step of the window's calculation: the arithmetic notes the first failure, and the step
// keeps its figures only when there was none.
class Step {
public:
    enum class Failure { None, SkipStep, EndRun };

    // a ÷ b. Zero over zero ends the run; any other number over zero skips the step.
    double over(double a, double b) {
        if (b == 0) {
            fail(a == 0 ? Failure::EndRun : Failure::SkipStep);
            return 0;
        }
        return a / b;
    }

    // A figure put into a 32-bit whole-number result field: rounded, ties to even; one that
    // does not fit (or is not a number at all) is an overflow and ends the run.
    double field(double value) {
        const double whole = Round(value);
        if (!(whole >= std::numeric_limits<std::int32_t>::min() &&
              whole <= std::numeric_limits<std::int32_t>::max())) {
            fail(Failure::EndRun);
            return 0;
        }
        return whole == 0 ? 0.0 : whole; // a field holds no negative zero
    }

    std::int16_t days16(int days) {
        if (days < std::numeric_limits<std::int16_t>::min() ||
            days > std::numeric_limits<std::int16_t>::max()) {
            fail(Failure::EndRun);
            return 0;
        }
        return static_cast<std::int16_t>(days);
    }

    bool ok() const { return failure_ == Failure::None; }
    bool endsRun() const { return failure_ == Failure::EndRun; }

private:
    void fail(Failure f) {
        if (failure_ == Failure::None)
            failure_ = f;
    }
    Failure failure_ = Failure::None;
};

// Steps 2 to 13 of the window's calculation on record r; false when a step ended the run.
bool computeShown(CompanyCarList& list, CompanyCarRecord& r, CompanyCarResult& shown) {
    {
        Step s;
        const std::int16_t days = s.days16(daysOfUse(r));
        if (s.endsRun())
            return false;
        shown.days = days;
    }
    if (r.TotalDistance == 0 && r.CCPrice == 0) {
        // Nothing to value: every figure shows 0 and the business distance, bound to its field,
        // is cleared; the stored adjustment stays as it was.
        const std::int16_t days = shown.days;
        const Money total = shown.TotalAdjustment;
        shown = CompanyCarResult{};
        shown.days = days;
        shown.TotalAdjustment = total;
        r.BusDistance = 0;
    } else {
        if (r.EndMileage > 0) {
            Step s;
            const double total = s.field(r.EndMileage - r.StartMileage);
            if (s.endsRun())
                return false;
            r.TotalDistance = total;
        }
        if (r.BusDistance > r.TotalDistance) {
            Step s;
            const double business = s.field(r.TotalDistance);
            if (s.endsRun())
                return false;
            r.BusDistance = business;
        }
        const double privateKm = r.TotalDistance - r.BusDistance;
        {
            Step s;
            const double shownPrivate = s.field(privateKm);
            if (s.endsRun())
                return false;
            shown.PrivateDistance = shownPrivate;
        }
        // The private share of the distance; formed afresh by each step that needs it, so a
        // failure to form it falls on that step.
        const auto businessShare = [&](Step& s) { return 1 - s.over(privateKm, r.TotalDistance); };

        // A flag holding anything but 0 or 1 leaves the true inclusion as it was.
        const bool flagsKnown =
            (r.MaintIncluded == 0 || r.MaintIncluded == 1) && (r.BussMilage == 0 || r.BussMilage == 1);
        if (flagsKnown) {
            Step s;
            const double benefit = fullBenefit(r, shown.days);
            const double trueInclusion =
                s.field(r.BussMilage == 1 ? benefit * s.over(privateKm, r.TotalDistance) : benefit);
            if (s.endsRun())
                return false;
            if (s.ok()) {
                shown.TrueInclusion = trueInclusion;
                list.LastTrueInclusion = trueInclusion;
            }
        }

        if (r.SARSTable == 1) {
            Step s;
            const double fuelComponent = s.field(r.TotalDistance * FUEL_COMPONENT_TABLE(r.CCPrice));
            if (s.endsRun())
                return false;
            shown.FuelComponent = fuelComponent;
            r.FuelComponent = fuelComponent;
        } else if (r.SARSTable == 0) {
            shown.FuelComponent = 0;
        }

        if (r.SARSTable == 0 || r.SARSTable == 1) {
            Step s;
            const double claim = s.field(fuelBorne(r, shown.FuelComponent) * businessShare(s));
            if (s.endsRun())
                return false;
            if (s.ok())
                shown.FuelClaim = claim;
        }

        {
            Step s;
            const double expenses = s.field(otherCostsBorne(r) * businessShare(s));
            if (s.endsRun())
                return false;
            if (s.ok())
                shown.TotAddExpense = expenses;
        }

        {
            // A negative business distance (a closing reading below the opening one) leaves
            // the fuel and expenses as they showed.
            Step s;
            double fuelExp = shown.FuelExp;
            if (r.BusDistance > 0)
                fuelExp = s.field(shown.FuelClaim + shown.TotAddExpense);
            else if (r.BusDistance == 0)
                fuelExp = 0;
            const double less3802 = s.field(r.Actual3802);
            if (s.endsRun())
                return false;
            shown.FuelExp = fuelExp;
            shown.Less3802 = less3802;
        }

        {
            Step s;
            const double adjustment =
                s.field(notBelowLess3802(shown.TrueInclusion - shown.FuelExp - shown.Less3802, r.Actual3802));
            if (s.endsRun())
                return false;
            r.AdjustTaxableInc = adjustment;
            shown.AdjustTaxableInc = adjustment;
        }
    }

    Step s;
    const Money total = sumOfAdjustments(list);
    s.field(total);
    if (s.endsRun())
        return false;
    shown.TotalAdjustment = total;
    return true;
}

} // namespace

double FUEL_COMPONENT_TABLE(Money price) {
    // The fuel column of the travel allowance's vehicle cost table, with its bands.
    return VehicleCostTable(price).fuelRate;
}

bool NEW_FBCCCALC(CompanyCarList& list, CompanyCarResult& shown) {
    list.LastTrueInclusion = 0;
    CompanyCarRecord& r = list.records.at(static_cast<std::size_t>(list.currentIndex));
    const bool completed = computeShown(list, r, shown);
    // The distance fields are bound to the record: they show its values however the run ended.
    shown.TotalDistance = r.TotalDistance;
    shown.BusDistance = r.BusDistance;
    return completed;
}

Money sumOfAdjustments(const CompanyCarList& list) {
    Money total = 0;
    for (int v = 1; v <= list.vehicleCount; ++v)
        total += list.records.at(static_cast<std::size_t>(v)).AdjustTaxableInc;
    return total;
}

std::vector<CompanyCarPrintFigures> Prin(CompanyCarList& list) {
    std::vector<CompanyCarPrintFigures> figures;
    for (int v = 1; v <= list.vehicleCount; ++v) {
        CompanyCarRecord& r = list.records.at(static_cast<std::size_t>(v));
        CompanyCarPrintFigures f;
        f.days = daysOfUse(r);
        if (r.EndMileage > 0)
            r.TotalDistance = r.EndMileage - r.StartMileage;
        if (r.BusDistance > r.TotalDistance)
            r.BusDistance = r.TotalDistance;
        f.PrivateDistance = r.TotalDistance - r.BusDistance;
        // With no total distance there is no private share to apply; the figures that need it
        // print as 0 rather than failing the print.
        const bool hasRatio = r.TotalDistance != 0;
        const double ratio = hasRatio ? f.PrivateDistance / r.TotalDistance : 0.0;
        const double benefit = fullBenefit(r, f.days);
        if (r.BussMilage == 1)
            f.TrueInclusion = hasRatio ? Round(benefit * ratio) : 0.0;
        else
            f.TrueInclusion = Round(benefit);
        r.FuelComponent = r.SARSTable == 1 ? Round(r.TotalDistance * FUEL_COMPONENT_TABLE(r.CCPrice)) : 0.0;
        f.FuelClaim = hasRatio ? Round(fuelBorne(r, r.FuelComponent) * (1 - ratio)) : 0.0;
        f.TotAddExpense = hasRatio ? Round(otherCostsBorne(r) * (1 - ratio)) : 0.0;
        f.FuelExp = r.BusDistance > 0 ? Round(f.FuelClaim + f.TotAddExpense) : 0.0;
        r.AdjustTaxableInc =
            notBelowLess3802(Round(f.TrueInclusion - f.FuelExp - r.Actual3802), r.Actual3802);
        figures.push_back(f);
    }
    return figures;
}

CompanyCarList companyCarListOf(const std::vector<CompanyCarRecord>& vehicles) {
    if (vehicles.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
        throw std::invalid_argument("more company cars than the vehicle count can hold");
    CompanyCarList list;
    list.records.insert(list.records.end(), vehicles.begin(), vehicles.end());
    list.vehicleCount = static_cast<std::int16_t>(vehicles.size());
    list.currentIndex = vehicles.empty() ? 0 : 1;
    list.vehicleNumberShown = list.currentIndex;
    return list;
}

CompanyCarBatch computeCompanyCars(const std::vector<CompanyCarRecord>& vehicles) {
    CompanyCarBatch batch;
    batch.list = companyCarListOf(vehicles);
    for (int v = 1; v <= batch.list.vehicleCount; ++v) {
        batch.list.currentIndex = static_cast<std::int16_t>(v);
        CompanyCarVehicleFigures figures;
        figures.completed = NEW_FBCCCALC(batch.list, figures.result);
        batch.vehicles.push_back(figures);
    }
    batch.totalAdjustment = sumOfAdjustments(batch.list);
    return batch;
}

} // namespace kalvino
