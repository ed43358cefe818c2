#pragma once

namespace kalvino {

// Rand amounts are doubles: every figure must match the prescribed arithmetic to the last bit,
// so the order of operations inside each calculation is part of its definition.
using Money = double;

} // namespace kalvino
