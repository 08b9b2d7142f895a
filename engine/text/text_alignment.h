#pragma once
// Where a label's text sits in its box: vertical then horizontal, as a layout reads.

namespace engine {

enum class TextAlignment {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight,
};

}  // namespace engine
