#pragma once

namespace Utilities {

// When a depth-sorted object works out its sprites' sorting orders:
// every frame it moves (Update), once when it is enabled (OneTime), or only
// when its owner calls Initial (Initial).
enum class TypeSorting { Update = 0, OneTime = 1, Initial = 2 };

}  // namespace Utilities
