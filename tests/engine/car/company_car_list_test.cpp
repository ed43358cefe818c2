/*
 * Exercises the multi-vehicle company car list, whose records hold a template at index 0 and the
 * vehicles from index 1 on. A CompanyCarList and a CompanyCarResult for the shown vehicle pass
 * together through open, back, forward, add, delete, calculate, transfer and close. Each call
 * finishes the vehicle being left and computes the one shown, so the stored figures and totals
 * depend on which vehicles have been visited. Date entry, the SARS table box, the vehicle-count
 * limit and the typed period of use are checked against the same list.
 */
#include "engine/car/company_car_list.hpp"
#include "engine/state/shared_state.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace kalvino {
namespace {

// Three registered vehicles, each with its own figures: adjustments of -23 600 (the worked
// vehicle), 43 000 and 126 000 once computed.
CompanyCarRecord vehicle(const char* registration, Money price, double total, double business,
                         int16_t logBook, Money fuel, Money reimbursed, Money code3802) {
    // Only the fields the adjustment depends on are set; everything else keeps the
    // CompanyCarRecord defaults.
    CompanyCarRecord r;
    r.CCRegNumber = registration;
    r.CCPrice = price;
    r.TotalDistance = total;
    r.BusDistance = business;
    r.BussMilage = logBook;
    r.ActualExpEmployee = fuel;
    r.FuelReimbEmployer = reimbursed;
    r.Actual3802 = code3802;
    return r;
}

class CompanyCarListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With these inputs vehicle 1 gives a true inclusion of 50 400 and an adjustment of 50 400
        // - 4 000 fuel - 70 000 = -23 600. Vehicle 2 gives 43 000 on a true inclusion of 42 000
        // with no log book. Vehicle 3, with no business distance, gives 126 000.
        list_ = companyCarListOf({vehicle("CA 1", 200000, 30000, 12000, 1, 10000, 0, 70000),
                                  vehicle("CA 2", 100000, 10000, 5000, 0, 3000, 5000, 0),
                                  vehicle("CA 3", 300000, 20000, 0, 0, 0, 0, 0)});
        // Opening shows and computes vehicle 1 only; vehicles 2 and 3 keep their stored zero
        // figures until they are shown.
        openCompanyCars(list_, shown_);
    }
    std::vector<std::string> registrations() const {
        std::vector<std::string> out;
        // The loop starts at 1 so that the template at index 0 is never counted as a vehicle.
        for (std::size_t i = 1; i < list_.records.size(); ++i)
            out.push_back(list_.records[i].CCRegNumber);
        return out;
    }

    CompanyCarList list_;
    CompanyCarResult shown_;
};

TEST_F(CompanyCarListTest, OpeningShowsAndComputesVehicleOne) {
    EXPECT_EQ(list_.currentIndex, 1);
    EXPECT_EQ(list_.vehicleNumberShown, 1);
    EXPECT_EQ(list_.loaded, 1);
    EXPECT_EQ(companyCarCaption(list_), "Full use of Company Car :  Vehicle number 1 of 3");
    EXPECT_EQ(shown_.AdjustTaxableInc, -23600);
    // Vehicles 2 and 3 have not been computed yet: they count with their stored 0.
    EXPECT_EQ(shown_.TotalAdjustment, -23600);
    // LastTrueInclusion follows the vehicle computed last, here vehicle 1's private 60 % share of
    // a full-year 84 000.
    EXPECT_EQ(list_.LastTrueInclusion, 50400);
}

TEST_F(CompanyCarListTest, BackAndForwardWrapAround) {
    // Going back from the first vehicle wraps round to the last, and going forward from the last
    // returns to the first.
    backCompanyCar(list_, shown_);
    EXPECT_EQ(list_.currentIndex, 3);
    EXPECT_EQ(companyCarCaption(list_), "Full use of Company Car :  Vehicle number 3 of 3");
    forwardCompanyCar(list_, shown_);
    EXPECT_EQ(list_.currentIndex, 1);
    forwardCompanyCar(list_, shown_);
    EXPECT_EQ(list_.currentIndex, 2);
    EXPECT_EQ(list_.vehicleNumberShown, 2);
    backCompanyCar(list_, shown_);
    EXPECT_EQ(list_.currentIndex, 1);
}

// Each move finishes the vehicle being left and computes the one shown, so the total catches
// up with every vehicle visited.
TEST_F(CompanyCarListTest, MovingComputesBothVehicles) {
    list_.records[1].BusDistance = 18000; // edited, not yet computed: private 12 000
    // This computes vehicle 1 with the edit: 12 000 private of 30 000 is 40 % of 84 000 = 33 600,
    // and the fuel claim becomes 60 % of 10 000. It then computes vehicle 3, whose 126 000 becomes
    // the latest true inclusion.
    backCompanyCar(list_, shown_);
    EXPECT_EQ(list_.records[1].AdjustTaxableInc, -42400); // 33 600 - 6 000 - 70 000
    EXPECT_EQ(shown_.AdjustTaxableInc, 126000);
    EXPECT_EQ(list_.LastTrueInclusion, 126000);
    // Vehicle 2 has not been shown yet, so it still adds its stored 0.
    EXPECT_EQ(shown_.TotalAdjustment, -42400 + 126000);
    backCompanyCar(list_, shown_);
    EXPECT_EQ(shown_.AdjustTaxableInc, 43000);
    EXPECT_EQ(shown_.TotalAdjustment, -42400 + 43000 + 126000);
}

TEST_F(CompanyCarListTest, DeletingTheMiddleVehicleMovesTheLastDown) {
    // Visiting vehicles 2 and 3 and coming back to 2 computes all three, so the totals after the
    // delete are exact.
    forwardCompanyCar(list_, shown_);
    forwardCompanyCar(list_, shown_);
    backCompanyCar(list_, shown_);
    ASSERT_EQ(list_.currentIndex, 2);
    // A value left in the template shows that deleting also clears the template.
    list_.records[0].CCMake = "left in the template";
    // Vehicle 3 moves down into slot 2, and vehicle 1 becomes the one shown. Vehicle 2's 43 000
    // drops out of both the shown total and the published total.
    deleteCompanyCar(list_, shown_);
    EXPECT_EQ(registrations(), (std::vector<std::string>{"CA 1", "CA 3"}));
    EXPECT_EQ(list_.vehicleCount, 2);
    EXPECT_EQ(list_.currentIndex, 1);
    EXPECT_EQ(companyCarCaption(list_), "Full use of Company Car :  Vehicle number 1 of 2");
    EXPECT_EQ(list_.records[0], CompanyCarRecord{});
    EXPECT_EQ(shown_.TotalAdjustment, -23600 + 126000);
    EXPECT_EQ(list_.PublishedTotalAdjustment, -23600 + 126000);
}

TEST_F(CompanyCarListTest, DeletingEveryVehicleEmptiesTheList) {
    // Each delete removes the shown vehicle, which is always vehicle 1 here, so CA 1 goes first
    // and then CA 2.
    deleteCompanyCar(list_, shown_);
    deleteCompanyCar(list_, shown_);
    EXPECT_EQ(registrations(), (std::vector<std::string>{"CA 3"}));
    // A non-zero published total proves the final delete resets it to 0 rather than leaving it
    // alone.
    list_.PublishedTotalAdjustment = 999;
    deleteCompanyCar(list_, shown_);
    EXPECT_EQ(list_.vehicleCount, 0);
    EXPECT_EQ(list_.currentIndex, 0);
    // Only the template remains, and the caption reads 0 of 0.
    EXPECT_EQ(list_.records.size(), 1u);
    EXPECT_EQ(companyCarCaption(list_), "Full use of Company Car :  Vehicle number 0 of 0");
    EXPECT_EQ(list_.PublishedTotalAdjustment, 0);
    EXPECT_EQ(shown_.TotalAdjustment, 0);

    // Nothing is left to delete: the count never goes below 0.
    deleteCompanyCar(list_, shown_);
    EXPECT_EQ(list_.vehicleCount, 0);
    EXPECT_EQ(list_.records.size(), 1u);
}

TEST_F(CompanyCarListTest, AddNeedsARegistrationNumber) {
    // An add is refused while the shown vehicle has no registration number, and the count is left
    // unchanged.
    list_.records[1].CCRegNumber.clear();
    EXPECT_FALSE(addCompanyCar(list_, shown_));
    EXPECT_EQ(list_.vehicleCount, 3);
    list_.records[1].CCRegNumber = "CA 1";
    // A successful add appends a blank record after the last vehicle and shows it, so the index
    // and the caption both jump to 4.
    EXPECT_TRUE(addCompanyCar(list_, shown_));
    EXPECT_EQ(list_.vehicleCount, 4);
    EXPECT_EQ(list_.currentIndex, 4);
    EXPECT_EQ(companyCarCaption(list_), "Full use of Company Car :  Vehicle number 4 of 4");
    EXPECT_EQ(list_.records[4], CompanyCarRecord{});
    // The vehicle left was finished first.
    EXPECT_EQ(list_.records[1].AdjustTaxableInc, -23600);
}

TEST_F(CompanyCarListTest, ClosingAndReopeningKeepsTheVehicles) {
    forwardCompanyCar(list_, shown_);
    // The snapshot is taken after vehicles 1 and 2 have been computed. The recomputing done by
    // close and by reopen therefore leaves every record exactly as it was.
    const std::vector<CompanyCarRecord> before = list_.records;
    // nullopt means close raised no refusal.
    EXPECT_EQ(closeCompanyCars(list_, shown_), std::nullopt);
    CompanyCarResult reopened;
    openCompanyCars(list_, reopened);
    EXPECT_EQ(list_.currentIndex, 1);
    EXPECT_EQ(list_.records, before);
    EXPECT_EQ(companyCarCaption(list_), "Full use of Company Car :  Vehicle number 1 of 3");
}

TEST_F(CompanyCarListTest, InitialiseAllThenOpeningStartsEmpty) {
    SharedState state;
    state.companyCars = list_;
    state.companyCars.records[0].CCMake = "typed while empty";
    state.companyCars.records[0].BussMilage = 1;
    state.companyCars.records[0].SARSTable = 1;
    state.companyCars.records[0].ActualExpEmployee = 800;
    state.companyCars.records[0].CCStartDate = TaxYear::first + 10;
    // The list and its template are reset, then opened. The make and the fuel paid typed into the
    // template survive, while the log book flag and the SARS flag go back to 0. The dates return
    // to the full tax year.
    resetSharedState(state);
    CompanyCarResult shown;
    openCompanyCars(state.companyCars, shown);
    const CompanyCarList& cars = state.companyCars;
    EXPECT_EQ(cars.vehicleCount, 0);
    EXPECT_EQ(cars.currentIndex, 0);
    ASSERT_EQ(cars.records.size(), 1u);
    EXPECT_EQ(cars.records[0].CCMake, "typed while empty");
    EXPECT_EQ(cars.records[0].BussMilage, 0);
    EXPECT_EQ(cars.records[0].SARSTable, 0);
    EXPECT_EQ(cars.records[0].ActualExpEmployee, 800);
    EXPECT_EQ(cars.records[0].CCStartDate, TaxYear::first);
    EXPECT_EQ(cars.records[0].CCEndDate, TaxYear::last);
    EXPECT_EQ(companyCarCaption(cars), "Full use of Company Car :  Vehicle number 0 of 0");
}

// What was typed into the template while the list was empty goes to the first vehicle, which
// starts its own tax year with no log book and no SARS table.
TEST(CompanyCarAdd, FirstVehicleTakesWhatWasTyped) {
    CompanyCarList list;
    CompanyCarResult shown;
    openCompanyCars(list, shown);
    // With an empty list, the fields of the template at index 0 are what the user is typing into.
    CompanyCarRecord& typed = list.records[0];
    typed = vehicle("CA 9", 200000, 30000, 12000, 1, 10000, 0, 70000);
    typed.CCMake = "Make";
    typed.CCModel = "Model";
    typed.YearOfManfact = "2009";
    typed.MaintIncluded = 1;
    typed.EndMileage = 50000;
    typed.StartMileage = 20000;
    typed.EmpPaidInsurance = 100;
    typed.EmpPaidLicence = 200;
    typed.EmpPaidMaintenance = 300;
    typed.CCStartDate = TaxYear::first + 30;
    typed.SARSTable = 1;
    // Adding moves the typed values into vehicle 1 and clears the template's SARS flag.
    ASSERT_TRUE(addCompanyCar(list, shown));
    EXPECT_EQ(list.vehicleCount, 1);
    EXPECT_EQ(list.currentIndex, 1);
    EXPECT_EQ(list.records[0].SARSTable, 0);
    // The expected vehicle is built from the template as it stands after the add. Only the fields
    // listed below may differ from it.
    CompanyCarRecord expected = list.records[0];
    expected.YearOfManfact.clear();
    expected.BussMilage = 0;
    expected.CCStartDate = TaxYear::first;
    expected.CCEndDate = TaxYear::last;
    expected.FuelComponent = 0;
    // Computed at once: 78 000 at 3.25 % without a log book, less 4 000 fuel and 240 expenses
    // (the business 40 %), less 70 000.
    expected.AdjustTaxableInc = 3760;
    const CompanyCarRecord& added = list.records[1];
    EXPECT_EQ(added, expected);
    EXPECT_EQ(companyCarCaption(list), "Full use of Company Car :  Vehicle number 1 of 1");
}

TEST(CompanyCarAdd, ABlankFirstVehicleShowsNothing) {
    CompanyCarList list;
    CompanyCarResult shown;
    openCompanyCars(list, shown);
    EXPECT_EQ(companyCarCaption(list), "Full use of Company Car :  Vehicle number 0 of 0");
    // Adding to an empty list with a blank template still succeeds and yields a default record.
    ASSERT_TRUE(addCompanyCar(list, shown));
    EXPECT_EQ(list.records.size(), 2u);
    EXPECT_EQ(list.records[1], CompanyCarRecord{});
    // Every shown figure is 0 except the first, which is 366, the number of days from 01/03/2011
    // to 29/02/2012.
    EXPECT_EQ(shown, (CompanyCarResult{366, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(CompanyCarAdd, TheCountCannotGrowPastItsLimit) {
    // This fills the list to the largest std::int16_t count, 32 767 vehicles.
    std::vector<CompanyCarRecord> many(std::numeric_limits<std::int16_t>::max(),
                                       vehicle("CA", 0, 0, 0, 0, 0, 0, 0));
    CompanyCarList list = companyCarListOf(many);
    // Showing the last vehicle is what makes the add try to append one more.
    list.currentIndex = list.vehicleCount;
    list.vehicleNumberShown = list.vehicleCount;
    CompanyCarResult shown;
    EXPECT_FALSE(addCompanyCar(list, shown));
    EXPECT_EQ(list.vehicleCount, std::numeric_limits<std::int16_t>::max());
    // The records still hold the template plus the 32 767 vehicles: no slot was appended.
    EXPECT_EQ(list.records.size(), many.size() + 1);
}

TEST(CompanyCarSarsBox, TickingClearsTheFuelPaidForGood) {
    CompanyCarList list = companyCarListOf(
        {vehicle("CA 1", 150000, 10000, 4000, 1, 5000, 0, 0), vehicle("CA 2", 0, 0, 0, 0, 0, 0, 0)});
    CompanyCarResult shown;
    openCompanyCars(list, shown);
    // Ticking the box sets the flag and clears the fuel paid by the employee, 5 000 here, straight
    // away.
    setSarsTable(list, shown, true);
    EXPECT_EQ(list.records[1].SARSTable, 1);
    EXPECT_EQ(list.records[1].ActualExpEmployee, 0);
    forwardCompanyCar(list, shown);
    backCompanyCar(list, shown);
    // After a recompute the fuel component is the 10 000 km total at 0.713 a km.
    EXPECT_EQ(shown.FuelComponent, 7130);
    // Unticking clears the fuel component but leaves the fuel paid at 0, because it is not
    // restored.
    setSarsTable(list, shown, false);
    EXPECT_EQ(list.records[1].SARSTable, 0);
    EXPECT_EQ(list.records[1].ActualExpEmployee, 0);
    EXPECT_EQ(shown.FuelComponent, 0);
}

TEST(CompanyCarSarsBox, ShowingAVehicleOnTheTableClearsItsFuelPaid) {
    CompanyCarRecord r = vehicle("CA 1", 150000, 10000, 4000, 1, 5000, 0, 0);
    r.SARSTable = 1;
    CompanyCarList list = companyCarListOf({r});
    CompanyCarResult shown;
    // Opening a vehicle that is already on the SARS table clears its fuel paid, just as ticking
    // the box would.
    openCompanyCars(list, shown);
    EXPECT_EQ(list.records[1].ActualExpEmployee, 0);
}

TEST_F(CompanyCarListTest, CalculatePublishesTheTotalAndTransferCopiesIt) {
    list_.PublishedTotalAdjustment = 0;
    // Moving between vehicles computes figures but does not publish the total.
    forwardCompanyCar(list_, shown_);
    EXPECT_EQ(list_.PublishedTotalAdjustment, 0);
    // Calculate publishes the total of the stored adjustments, with vehicle 3 still at its
    // uncomputed 0.
    calculateCompanyCar(list_, shown_);
    EXPECT_EQ(list_.PublishedTotalAdjustment, -23600 + 43000);
    list_.PublishedTotalAdjustment = 0;
    // Transfer republishes the same total after the published value has been overwritten.
    transferCompanyCarTotal(list_, shown_);
    EXPECT_EQ(list_.PublishedTotalAdjustment, -23600 + 43000);
}

TEST_F(CompanyCarListTest, TheComparisonImportsTheCurrentPriceAndTheLatestTrueInclusion) {
    forwardCompanyCar(list_, shown_);
    // The import takes the price of the shown vehicle, here vehicle 2, and the true inclusion
    // computed last, which is vehicle 2's full 42 000 because it has no log book.
    const CompanyCarImport imported = companyCarImport(list_);
    EXPECT_EQ(imported.price, 100000);
    EXPECT_EQ(imported.trueInclusion, 42000);
}

// 184 and 213 days after 01/03/2011 fall on 01/09/2011 and 30/09/2011.
constexpr DayDate k01Sep2011 = TaxYear::first + 184;
constexpr DayDate k30Sep2011 = TaxYear::first + 213;
const std::string kStartMessage =
    "The date entered is not correct please enter a date between 01/03/2011 and 29/02/2012";
const std::string kEndMessageFrom01Sep =
    "The date entered is not correct please enter a date between 01/09/2011 and 29/02/2012";

// For each entry, the test records whether it targets the end date or the start date, and what is
// typed, where nullopt stands for text that is not a date. It also records whether the window is
// visible, and the refusal text expected. Finally it gives the date stored afterwards and the
// DateErrorPending expected.
struct DateCase {
    const char* name;
    bool endField;
    std::optional<DayDate> entered;
    bool windowVisible;
    std::optional<std::string> message; // nothing when accepted
    DayDate storedAfter;
    std::int16_t pendingAfter;
};

// The vehicle runs from 01/09/2011 to 30/09/2011 when each date is typed.
const DateCase kDates[] = {
    {"start in range", false, TaxYear::first, true, std::nullopt, TaxYear::first, 0},
    {"start on the end date", false, k30Sep2011, true, std::nullopt, k30Sep2011, 0},
    {"start after the end date", false, k30Sep2011 + 1, true, kStartMessage, k01Sep2011, 0},
    {"start before the tax year", false, TaxYear::first - 1, true, kStartMessage, k01Sep2011, 0},
    {"start that is not a date", false, std::nullopt, true, kStartMessage, k01Sep2011, 0},
    {"start refused while the window is hidden", false, std::nullopt, false, kStartMessage, TaxYear::first,
     0},
    {"end on the start date", true, k01Sep2011, true, std::nullopt, k01Sep2011, 0},
    {"end on the last day", true, TaxYear::last, true, std::nullopt, TaxYear::last, 0},
    {"end before the start date", true, k01Sep2011 - 1, true, kEndMessageFrom01Sep, k30Sep2011, 1},
    {"end after the tax year", true, TaxYear::last + 1, true, kEndMessageFrom01Sep, k30Sep2011, 0},
    {"end that is not a date", true, std::nullopt, true, kEndMessageFrom01Sep, k30Sep2011, 0},
    {"end refused while the window is hidden", true, k01Sep2011 - 1, false, kEndMessageFrom01Sep,
     TaxYear::last, 1},
};

// A visible refusal puts the previous date back. A hidden refusal instead stores the bound of the
// tax year: the first day for the start, the last day for the end. The end range in the message
// starts at the vehicle's start date, and only an end before the start sets the pending flag.
TEST(CompanyCarDates, EachFieldKeepsItsRange) {
    for (const DateCase& c : kDates) {
        CompanyCarRecord r;
        r.CCStartDate = k01Sep2011;
        r.CCEndDate = k30Sep2011;
        CompanyCarList list = companyCarListOf({r});
        const Check refused = c.endField ? enterEndDate(list, c.entered, c.windowVisible)
                                         : enterStartDate(list, c.entered, c.windowVisible);
        const CompanyCarRecord& after = list.records[1];
        if (c.message)
            EXPECT_EQ(refused,
                      (Refusal{c.endField ? "end_date" : "start_date", *c.message, "Incorrect Date"}))
                << c.name;
        else
            EXPECT_EQ(refused, std::nullopt) << c.name;
        EXPECT_EQ(c.endField ? after.CCEndDate : after.CCStartDate, c.storedAfter) << c.name;
        EXPECT_EQ(list.DateErrorPending, c.pendingAfter) << c.name;
    }
}

TEST(CompanyCarDates, ClosingWaitsForAnEndDateBeforeTheStart) {
    CompanyCarRecord r = vehicle("CA 1", 200000, 30000, 12000, 1, 10000, 0, 70000);
    r.CCStartDate = k01Sep2011;
    CompanyCarList list = companyCarListOf({r});
    CompanyCarResult shown;
    // Check is an optional refusal, so true here means the end date was refused and the pending
    // flag is now set.
    ASSERT_TRUE(enterEndDate(list, k01Sep2011 - 1, true));
    EXPECT_EQ(
        closeCompanyCars(list, shown),
        (Refusal{"start_date",
                 "The dates entered are not correct please enter a dates between 01/03/2011 and 29/02/2012",
                 "Incorrect Date"}));
    // The refused close did not compute the vehicle.
    EXPECT_EQ(list.records[1].AdjustTaxableInc, 0);
    // Leaving the end date field clears the pending flag, after which close is allowed.
    endDateLeft(list);
    EXPECT_EQ(list.DateErrorPending, 0);
    // 50 400 scaled by 182/366 gives 25 062. Subtracting the unscaled 4 000 fuel claim and the 70
    // 000 gives -48 938.
    EXPECT_EQ(closeCompanyCars(list, shown), std::nullopt);
    EXPECT_EQ(list.records[1].AdjustTaxableInc, -48938); // computed once more on the way out: 182 days
}

TEST(CompanyCarDates, BatchVehicleDates) {
    const struct {
        DayDate start, end;
        Check expected;
    } cases[] = {
        {TaxYear::first, TaxYear::last, std::nullopt},
        {k01Sep2011, k01Sep2011, std::nullopt},
        {TaxYear::first - 1, TaxYear::last, Refusal{"start_date", kStartMessage, "Incorrect Date"}},
        {TaxYear::last + 1, TaxYear::last + 1, Refusal{"start_date", kStartMessage, "Incorrect Date"}},
        {k01Sep2011, k01Sep2011 - 1, Refusal{"end_date", kEndMessageFrom01Sep, "Incorrect Date"}},
        {k01Sep2011, TaxYear::last + 1, Refusal{"end_date", kEndMessageFrom01Sep, "Incorrect Date"}},
    };
    // The start date is checked first: a start after the last day is reported on start_date even
    // when the end matches it. An end error names the range that begins at the start date.
    for (const auto& c : cases) {
        CompanyCarRecord r;
        r.CCStartDate = c.start;
        r.CCEndDate = c.end;
        EXPECT_EQ(checkCompanyCarDates(r), c.expected) << c.start << " " << c.end;
    }
}

TEST(CompanyCarDayCount, ATypedPeriodOfUseIsOneToTwelveMonths) {
    const Refusal refused{"days", "The period of use may only be between 1 and 12 months",
                          "Incorrect period of use!"};
    // Zero and anything above 12 are refused, including 366, the day count that a full year holds
    // elsewhere.
    EXPECT_EQ(checkTypedPeriodOfUse(0), refused);
    EXPECT_EQ(checkTypedPeriodOfUse(1), std::nullopt);
    EXPECT_EQ(checkTypedPeriodOfUse(12), std::nullopt);
    EXPECT_EQ(checkTypedPeriodOfUse(13), refused);
    EXPECT_EQ(checkTypedPeriodOfUse(366), refused);
    // The replacement value is the upper limit, 12.
    EXPECT_EQ(kPeriodOfUseReplacement, 12);
}

} // namespace
} // namespace kalvino
