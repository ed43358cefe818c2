#pragma once

#include "engine/car/car_allowance.hpp"
#include "engine/car/own_car.hpp"
#include "engine/model/calculator_model.hpp"

#include <string>

namespace kalvino {

// What one calculation shows, and the car as the engine left it (its period days), which the
// print reports.
struct CarAllowanceFigures {
    CarAllowanceResult shown;
    TravelVehicle vehicle;

    bool operator==(const CarAllowanceFigures&) const = default;
};

// The car allowance, declared: the own car (travel engine slot 1), the period, the single
// payment and period checks, CalculateCarAllowance, and the traveldeduction record of the
// method chosen. The results are the figures of the chosen method's panel; the other
// method's read 0.
const CalculatorModel<CarAllowanceInputs, CarAllowanceFigures>& carAllowanceModel();

} // namespace kalvino
