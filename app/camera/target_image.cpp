#include "app/camera/target_image.h"

// Index of this file:
// [SECTION] Drawing helpers (design units: the card is 1500 x 1000)
// [SECTION] Sky, sun, clouds and the game's name
// [SECTION] Knitted hills
// [SECTION] Dinosaurs, trees, the volcano and small things
// [SECTION] PrintedTargetImage

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace woolisaurs::desktop {

namespace {

// [SECTION] Drawing helpers (design units: the card is 1500 x 1000)

constexpr double kDesignWidth = 1500.0;
constexpr double kDesignHeight = 1000.0;
constexpr int kShift = 4;  // sub-pixel bits of OpenCV's drawing calls
constexpr double kPi = 3.14159265358979323846;

// A canvas in design units over a BGR picture of any size; every shape is anti-aliased.
struct Canvas {
  cv::Mat image;
  double scale = 1.0;  // pixels per design unit
  cv::RNG rng;

  cv::Point P(double x, double y) const {
    return {static_cast<int>(std::lround(x * scale * (1 << kShift))),
            static_cast<int>(std::lround(y * scale * (1 << kShift)))};
  }
  int Px(double units) const { return std::max(1, static_cast<int>(std::lround(units * scale))); }
  int Fixed(double units) const { return static_cast<int>(std::lround(units * scale * (1 << kShift))); }

  void Poly(const std::vector<cv::Point2d>& points, cv::Scalar colour) {
    std::vector<cv::Point> p;
    p.reserve(points.size());
    for (const cv::Point2d& q : points) p.push_back(P(q.x, q.y));
    cv::fillPoly(image, std::vector<std::vector<cv::Point>>{p}, colour, cv::LINE_AA, kShift);
  }
  void Outline(const std::vector<cv::Point2d>& points, cv::Scalar colour, double width, bool closed = true) {
    std::vector<cv::Point> p;
    for (const cv::Point2d& q : points) p.push_back(P(q.x, q.y));
    cv::polylines(image, std::vector<std::vector<cv::Point>>{p}, closed, colour, Px(width), cv::LINE_AA, kShift);
  }
  void Ellipse(double x, double y, double rx, double ry, double degrees, cv::Scalar colour) {
    cv::ellipse(image, P(x, y), cv::Size(Fixed(rx), Fixed(ry)), degrees, 0, 360, colour, cv::FILLED, cv::LINE_AA,
                kShift);
  }
  void Ring(double x, double y, double rx, double ry, double degrees, cv::Scalar colour, double width) {
    cv::ellipse(image, P(x, y), cv::Size(Fixed(rx), Fixed(ry)), degrees, 0, 360, colour, Px(width), cv::LINE_AA,
                kShift);
  }
  void Line(double x0, double y0, double x1, double y1, cv::Scalar colour, double width) {
    cv::line(image, P(x0, y0), P(x1, y1), colour, Px(width), cv::LINE_AA, kShift);
  }
  double U(double lo, double hi) { return rng.uniform(lo, hi); }
};

cv::Scalar Bgr(int r, int g, int b) { return {static_cast<double>(b), static_cast<double>(g), static_cast<double>(r)}; }

cv::Scalar Shade(cv::Scalar c, double factor) {
  return {std::clamp(c[0] * factor, 0.0, 255.0), std::clamp(c[1] * factor, 0.0, 255.0),
          std::clamp(c[2] * factor, 0.0, 255.0)};
}

// A closed blob: a circle whose radius wanders by `wobble` (a share of it), never twice
// the same.
std::vector<cv::Point2d> Blob(Canvas& c, double x, double y, double rx, double ry, double wobble, int points = 24) {
  std::vector<cv::Point2d> out;
  const double p1 = c.U(0, 2 * kPi), p2 = c.U(0, 2 * kPi);
  for (int i = 0; i < points; ++i) {
    const double a = 2 * kPi * i / points;
    const double r = 1.0 + wobble * (0.6 * std::sin(3 * a + p1) + 0.4 * std::sin(5 * a + p2));
    out.emplace_back(x + std::cos(a) * rx * r, y + std::sin(a) * ry * r);
  }
  return out;
}

// [SECTION] Sky, sun, clouds and the game's name

void DrawSky(Canvas& c) {
  const int rows = c.image.rows;
  for (int y = 0; y < rows; ++y) {
    const double t = static_cast<double>(y) / rows;
    const cv::Scalar colour = Bgr(static_cast<int>(150 + 90 * t), static_cast<int>(200 + 45 * t), 250);
    cv::line(c.image, {0, y}, {c.image.cols - 1, y}, colour, 1);
  }
  // The sun, its rays of uneven length.
  const double sx = 1330, sy = 130;
  for (int i = 0; i < 14; ++i) {
    const double a = 2 * kPi * i / 14 + 0.1, len = c.U(95, 150);
    c.Poly({{sx + std::cos(a - 0.1) * 70, sy + std::sin(a - 0.1) * 70},
            {sx + std::cos(a) * len, sy + std::sin(a) * len},
            {sx + std::cos(a + 0.1) * 70, sy + std::sin(a + 0.1) * 70}},
           Bgr(255, 190, 40));
  }
  c.Ellipse(sx, sy, 72, 72, 0, Bgr(255, 215, 60));
  c.Ring(sx, sy, 72, 72, 0, Bgr(230, 140, 30), 5);
  c.Ellipse(sx - 22, sy - 10, 8, 11, 0, Bgr(90, 50, 20));
  c.Ellipse(sx + 22, sy - 10, 8, 11, 0, Bgr(90, 50, 20));
  cv::ellipse(c.image, c.P(sx, sy + 12), cv::Size(c.Fixed(32), c.Fixed(20)), 0, 10, 170, Bgr(90, 50, 20), c.Px(6),
              cv::LINE_AA, kShift);

  // Clouds: puffs of different counts and sizes, outlined like a child's drawing.
  const double clouds[][3] = {{110, 90, 1.0}, {560, 300, 0.8}, {960, 250, 1.1}, {300, 330, 0.6}};
  for (const auto& cloud : clouds) {
    const int puffs = 4 + static_cast<int>(c.U(0, 4));
    std::vector<cv::Vec3d> parts;
    for (int i = 0; i < puffs; ++i) {
      parts.emplace_back(cloud[0] + (i - puffs / 2.0) * 42 * cloud[2] + c.U(-10, 10), cloud[1] + c.U(-22, 8) * cloud[2],
                         c.U(30, 55) * cloud[2]);
    }
    for (const auto& p : parts) c.Ellipse(p[0], p[1], p[2] + 5, p[2] * 0.8 + 5, 0, Bgr(120, 150, 190));
    for (const auto& p : parts) c.Ellipse(p[0], p[1], p[2], p[2] * 0.8, 0, Bgr(255, 255, 255));
  }
}

// Things in the sky, each once: birds of different sizes, a kite with its tail of bows,
// sparkles.
void DrawSkyThings(Canvas& c) {
  for (int i = 0; i < 9; ++i) {
    const double x = c.U(60, 1050), y = c.U(280, 470), s = c.U(0.5, 1.4), flap = c.U(-0.3, 0.3);
    c.Outline({{x - 22 * s, y - 8 * s + flap * 10},
               {x - 8 * s, y - 10 * s},
               {x, y},
               {x + 9 * s, y - 12 * s},
               {x + 24 * s, y - 6 * s - flap * 10}},
              Bgr(60, 50, 70), 4 * s, false);
  }
  const double kx = 740, ky = 330;
  c.Poly({{kx, ky - 45}, {kx + 35, ky}, {kx, ky + 60}, {kx - 35, ky}}, Bgr(240, 80, 70));
  c.Poly({{kx, ky - 45}, {kx + 35, ky}, {kx, ky}}, Bgr(250, 200, 60));
  c.Poly({{kx, ky + 60}, {kx - 35, ky}, {kx, ky}}, Bgr(80, 160, 230));
  std::vector<cv::Point2d> tail;
  for (int i = 0; i <= 8; ++i) tail.emplace_back(kx + i * 14 + 14 * std::sin(i * 0.9), ky + 60 + i * 12);
  c.Outline(tail, Bgr(90, 60, 60), 3, false);
  for (int i = 2; i <= 8; i += 2) {
    const cv::Point2d b = tail[static_cast<std::size_t>(i)];
    const double r = c.U(7, 13);
    c.Poly({{b.x - r, b.y - r * 0.6}, {b.x, b.y}, {b.x - r, b.y + r * 0.6}}, Bgr(250, 120 + 12 * i, 80));
    c.Poly({{b.x + r, b.y - r * 0.6}, {b.x, b.y}, {b.x + r, b.y + r * 0.6}}, Bgr(250, 120 + 12 * i, 80));
  }
  for (int i = 0; i < 16; ++i) {
    const double x = c.U(20, 1480), y = c.U(20, 470), r = c.U(5, 14), a = c.U(0, kPi);
    std::vector<cv::Point2d> star;
    for (int k = 0; k < 8; ++k) {
      const double rr = k % 2 ? r * 0.35 : r;
      star.emplace_back(x + std::cos(a + k * kPi / 4) * rr, y + std::sin(a + k * kPi / 4) * rr);
    }
    c.Poly(star, Bgr(255, 250, 200));
  }
}

// The name in big letters across the sky: each letter its own size, height and spots, so the two O's and the two S's
// are not alike to a detector either.
void DrawTitle(Canvas& c) {
  const std::string name = "WOOLISAURS";
  const cv::Scalar fills[] = {Bgr(240, 90, 60),   Bgr(250, 170, 40),  Bgr(120, 190, 60), Bgr(70, 160, 220),
                              Bgr(170, 100, 210), Bgr(240, 110, 160), Bgr(250, 200, 60), Bgr(90, 200, 170),
                              Bgr(230, 80, 80),   Bgr(110, 130, 230)};
  double x = 205;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const std::string letter(1, name[i]);
    const double size = 3.3 + 0.5 * std::sin(static_cast<double>(i) * 1.7) + c.U(-0.2, 0.2);
    const double y = 215 + 18 * std::sin(static_cast<double>(i) * 0.9) + c.U(-6, 6);
    int baseline = 0;
    const cv::Size extent = cv::getTextSize(letter, cv::FONT_HERSHEY_TRIPLEX, size * c.scale, c.Px(14), &baseline);
    // The letter as a mask, filled with its own stripes, then outlined in dark wool.
    cv::Mat mask = cv::Mat::zeros(c.image.size(), CV_8UC1);
    const cv::Point origin(static_cast<int>(x * c.scale), static_cast<int>(y * c.scale));
    cv::putText(mask, letter, origin, cv::FONT_HERSHEY_TRIPLEX, size * c.scale, 255, c.Px(14), cv::LINE_AA);
    cv::Mat fill(c.image.size(), CV_8UC3, fills[i % 10]);
    Canvas dots{fill, c.scale, c.rng};
    const double w = extent.width / c.scale, hgt = extent.height / c.scale;
    for (int d = 0; d < 40; ++d) {
      dots.Ellipse(x + dots.U(0, w), y - dots.U(0, hgt), dots.U(3, 12), dots.U(3, 12), dots.U(0, 180),
                   Shade(fills[i % 10], dots.U(0.45, 1.5)));
    }
    c.rng = dots.rng;
    cv::Mat outline;
    cv::dilate(mask, outline, cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(c.Px(14), c.Px(14))));
    c.image.setTo(Bgr(70, 35, 30), outline);
    fill.copyTo(c.image, mask);
    x += extent.width / c.scale + 14;
  }
}

// [SECTION] Knitted hills

// One hill: its top edge a sum of waves with its own phases, filled with rows of knitted
// stitches whose tone wanders stitch by stitch, and a band of a two-colour motif drawn
// from random bits (a fair-isle row that never repeats).
void DrawHill(Canvas& c, double baseY, double amplitude, double stitch, cv::Scalar wool, cv::Scalar motif) {
  const double p1 = c.U(0, 2 * kPi), p2 = c.U(0, 2 * kPi), p3 = c.U(0, 2 * kPi);
  auto top = [&](double x) {
    return baseY - amplitude * (0.55 * std::sin(x * 0.0041 + p1) + 0.3 * std::sin(x * 0.0093 + p2) +
                                0.15 * std::sin(x * 0.021 + p3));
  };
  std::vector<cv::Point2d> shape;
  for (double x = -10; x <= kDesignWidth + 10; x += 10) shape.emplace_back(x, top(x));
  shape.emplace_back(kDesignWidth + 10, kDesignHeight + 10);
  shape.emplace_back(-10, kDesignHeight + 10);
  cv::Mat mask = cv::Mat::zeros(c.image.size(), CV_8UC1);
  {
    std::vector<cv::Point> p;
    for (const cv::Point2d& q : shape) p.push_back(c.P(q.x, q.y));
    cv::fillPoly(mask, std::vector<std::vector<cv::Point>>{p}, 255, cv::LINE_AA, kShift);
  }
  cv::Mat layer(c.image.size(), CV_8UC3, Shade(wool, 0.6));
  Canvas knit{layer, c.scale, c.rng};
  const double rowHeight = stitch * 0.8;
  const int motifRow = 2 + static_cast<int>(c.U(0, 3));
  int row = 0;
  for (double y = baseY - amplitude - stitch; y < kDesignHeight + stitch; y += rowHeight, ++row) {
    for (double x = -stitch; x < kDesignWidth + stitch; x += stitch) {
      const bool inMotif = (row % 6 == motifRow % 6) && knit.rng.uniform(0, 3) == 0;
      const cv::Scalar base = inMotif ? motif : wool;
      const cv::Scalar tone = Shade(base, knit.U(0.75, 1.2));
      // A stitch is a V of two legs leaning out at the top; hand-knitted, no two alike.
      const double sx = x + knit.U(-0.1, 0.1) * stitch, sy = y + knit.U(-0.1, 0.1) * stitch;
      const double size = knit.U(0.88, 1.12), lean = knit.U(20, 36);
      knit.Ellipse(sx - stitch * 0.22, sy, stitch * 0.24 * size, stitch * 0.5 * size, lean, tone);
      knit.Ellipse(sx + stitch * 0.22, sy, stitch * 0.24 * size, stitch * 0.5 * size, -lean,
                   Shade(tone, knit.U(0.8, 1.0)));
    }
  }
  c.rng = knit.rng;
  layer.copyTo(c.image, mask);
  // The hill's rim, a thick darker yarn.
  shape.resize(shape.size() - 2);
  c.Outline(shape, Shade(wool, 0.45), stitch * 0.3, false);
}

// [SECTION] Dinosaurs, trees, the volcano and small things

// A leg below a body at (x, y): a column `topHalf` wide either side of `at` where it meets
// the body (`top` below y) and `footHalf` at the foot (`foot` below y), in design units
// times `s`.
struct Leg {
  double at, topHalf, footHalf, top, foot;
};
void DrawLeg(Canvas& c, double x, double y, double s, Leg leg, cv::Scalar colour) {
  c.Poly({{x + (leg.at - leg.topHalf) * s, y + leg.top * s},
          {x + (leg.at + leg.topHalf) * s, y + leg.top * s},
          {x + (leg.at + leg.footHalf) * s, y + leg.foot * s},
          {x + (leg.at - leg.footHalf) * s, y + leg.foot * s}},
         colour);
}

// A long neck grazing: body, neck and tail as one outline, legs, and spots.
void DrawLongNeck(Canvas& c, double x, double y, double s, cv::Scalar colour) {
  c.Poly({{x - 170 * s, y - 10 * s},
          {x - 120 * s, y - 60 * s},
          {x - 20 * s, y - 85 * s},
          {x + 60 * s, y - 80 * s},
          {x + 110 * s, y - 130 * s},
          {x + 130 * s, y - 230 * s},
          {x + 150 * s, y - 262 * s},
          {x + 195 * s, y - 268 * s},
          {x + 205 * s, y - 250 * s},
          {x + 170 * s, y - 238 * s},
          {x + 158 * s, y - 200 * s},
          {x + 150 * s, y - 110 * s},
          {x + 120 * s, y - 35 * s},
          {x + 60 * s, y},
          {x - 60 * s, y + 2 * s},
          {x - 130 * s, y - 2 * s},
          {x - 260 * s, y + 25 * s}},
         colour);
  for (const double lx : {-80.0, -40.0, 40.0, 80.0}) {
    DrawLeg(c, x, y, s, {lx, 16, 14, -10, 62}, Shade(colour, lx > 0 ? 0.8 : 1.0));
  }
  c.Ellipse(x + 182 * s, y - 256 * s, 5 * s, 5 * s, 0, Bgr(255, 255, 255));
  for (int i = 0; i < 9; ++i) {
    c.Ellipse(x + c.U(-110, 70) * s, y + c.U(-70, -20) * s, c.U(5, 13) * s, c.U(4, 9) * s, c.U(0, 180),
              Shade(colour, 1.45));
  }
}

// A T-Rex mid-roar: head with a notched jaw, tiny arms, strong legs, tail out behind.
void DrawTRex(Canvas& c, double x, double y, double s, cv::Scalar colour) {
  c.Poly({{x - 230 * s, y - 90 * s},
          {x - 90 * s, y - 150 * s},
          {x + 20 * s, y - 175 * s},
          {x + 60 * s, y - 240 * s},
          {x + 150 * s, y - 255 * s},
          {x + 175 * s, y - 225 * s},
          {x + 120 * s, y - 212 * s},
          {x + 165 * s, y - 200 * s},
          {x + 150 * s, y - 180 * s},
          {x + 90 * s, y - 185 * s},
          {x + 70 * s, y - 130 * s},
          {x + 40 * s, y - 70 * s},
          {x + 10 * s, y - 40 * s},
          {x - 70 * s, y - 60 * s}},
         colour);
  // Legs, one forward; the arms; the eye and teeth.
  c.Poly({{x - 30 * s, y - 70 * s},
          {x + 10 * s, y - 50 * s},
          {x + 30 * s, y + 30 * s},
          {x + 60 * s, y + 40 * s},
          {x + 10 * s, y + 48 * s},
          {x - 20 * s, y - 20 * s}},
         Shade(colour, 0.8));
  c.Poly({{x - 80 * s, y - 80 * s},
          {x - 40 * s, y - 60 * s},
          {x - 60 * s, y + 30 * s},
          {x - 30 * s, y + 44 * s},
          {x - 95 * s, y + 46 * s},
          {x - 90 * s, y - 30 * s}},
         colour);
  c.Line(x + 55 * s, y - 140 * s, x + 85 * s, y - 120 * s, colour, 9 * s);
  c.Line(x + 85 * s, y - 120 * s, x + 92 * s, y - 132 * s, colour, 5 * s);
  c.Ellipse(x + 120 * s, y - 232 * s, 7 * s, 6 * s, 0, Bgr(255, 240, 120));
  for (int i = 0; i < 4; ++i) {
    const double tx = x + (126 + i * 10) * s;
    c.Poly({{tx, y - 212 * s}, {tx + 6 * s, y - 212 * s}, {tx + 3 * s, y - 202 * s}}, Bgr(255, 255, 255));
  }
}

// A triceratops: body, frill with its scallops, three horns of unequal length.
void DrawTriceratops(Canvas& c, double x, double y, double s, cv::Scalar colour) {
  c.Ellipse(x, y - 55 * s, 120 * s, 62 * s, -4, colour);
  c.Poly({{x - 110 * s, y - 70 * s}, {x - 220 * s, y - 40 * s}, {x - 105 * s, y - 30 * s}}, colour);
  for (int i = 0; i < 7; ++i) {
    const double a = kPi * (0.55 + i * 0.14);
    c.Ellipse(x + 120 * s + std::cos(a) * 70 * s, y - 95 * s - std::sin(a) * 70 * s, 22 * s, 22 * s, 0,
              Shade(colour, 1.25));
  }
  c.Ellipse(x + 120 * s, y - 95 * s, 72 * s, 72 * s, 0, Shade(colour, 1.25));
  c.Ellipse(x + 150 * s, y - 60 * s, 52 * s, 36 * s, 15, colour);
  c.Poly({{x + 140 * s, y - 100 * s}, {x + 228 * s, y - 150 * s}, {x + 152 * s, y - 84 * s}}, Bgr(250, 240, 210));
  c.Poly({{x + 115 * s, y - 110 * s}, {x + 180 * s, y - 182 * s}, {x + 130 * s, y - 96 * s}}, Bgr(250, 240, 210));
  c.Poly({{x + 190 * s, y - 62 * s}, {x + 228 * s, y - 80 * s}, {x + 198 * s, y - 50 * s}}, Bgr(250, 240, 210));
  for (const double lx : {-75.0, -35.0, 35.0, 70.0}) DrawLeg(c, x, y, s, {lx, 18, 16, -30, 28}, Shade(colour, 0.8));
  c.Ellipse(x + 160 * s, y - 72 * s, 6 * s, 6 * s, 0, Bgr(20, 20, 20));
}

// A stegosaurus: the back's plates all of different heights, spikes on the tail.
void DrawStegosaurus(Canvas& c, double x, double y, double s, cv::Scalar colour) {
  for (int i = 0; i < 9; ++i) {
    const double t = (i - 4) / 4.5;
    const double px = x + t * 130 * s, py = y - 85 * s - (1 - t * t) * 25 * s;
    const double h = (45 + 35 * (1 - t * t) + c.U(-8, 8)) * s;
    c.Poly({{px - 22 * s, py + 10 * s}, {px + c.U(-8, 8) * s, py - h}, {px + 22 * s, py + 10 * s}},
           i % 2 ? Bgr(240, 120, 70) : Bgr(250, 170, 70));
  }
  c.Ellipse(x, y - 55 * s, 140 * s, 52 * s, 0, colour);
  c.Poly({{x - 120 * s, y - 70 * s}, {x - 250 * s, y - 95 * s}, {x - 110 * s, y - 30 * s}}, colour);
  for (const double sx : {-230.0, -205.0}) {
    c.Poly({{x + sx * s, y - 92 * s}, {x + (sx - 10) * s, y - 135 * s}, {x + (sx + 12) * s, y - 88 * s}},
           Bgr(250, 240, 210));
  }
  c.Ellipse(x + 150 * s, y - 40 * s, 38 * s, 22 * s, 20, colour);
  for (const double lx : {-80.0, -40.0, 40.0, 85.0}) DrawLeg(c, x, y, s, {lx, 15, 14, -30, 26}, Shade(colour, 0.8));
  c.Ellipse(x + 165 * s, y - 46 * s, 5 * s, 5 * s, 0, Bgr(255, 255, 255));
}

// A pteranodon gliding: wings with a bend, a crested head.
void DrawPteranodon(Canvas& c, double x, double y, double s, double tilt, cv::Scalar colour) {
  const double ct = std::cos(tilt), st = std::sin(tilt);
  auto R = [&](double px, double py) { return cv::Point2d(x + (px * ct - py * st) * s, y + (px * st + py * ct) * s); };
  c.Poly({R(-150, -10), R(-70, -45), R(0, -10), R(70, -50), R(160, -5), R(60, -5), R(10, 18), R(-55, -6)}, colour);
  c.Poly({R(-5, -15), R(40, -30), R(70, -22), R(15, -5)}, colour);
  c.Poly({R(0, -20), R(-30, -45), R(8, -22)}, colour);
}

void DrawTree(Canvas& c, double x, double y, double s) {
  c.Poly({{x - 12 * s, y}, {x - 8 * s, y - 120 * s}, {x + 8 * s, y - 120 * s}, {x + 14 * s, y}}, Bgr(120, 75, 40));
  for (int i = 0; i < 6; ++i) {
    const double a = 2 * kPi * i / 6 + c.U(0, 0.5);
    c.Poly(Blob(c, x + std::cos(a) * 45 * s, y - 150 * s + std::sin(a) * 35 * s, 42 * s, 36 * s, 0.15),
           Shade(Bgr(60, 150, 60), c.U(0.75, 1.2)));
  }
  for (int i = 0; i < 5; ++i) {
    c.Ellipse(x + c.U(-60, 60) * s, y - c.U(110, 190) * s, 9 * s, 9 * s, 0, Bgr(230, 50, 40));
  }
}

void DrawPalm(Canvas& c, double x, double y, double s, double lean) {
  std::vector<cv::Point2d> trunk;
  for (int i = 0; i <= 6; ++i) {
    const double t = i / 6.0;
    trunk.emplace_back(x + lean * t * t * 80 * s, y - t * 200 * s);
  }
  for (std::size_t i = 0; i + 1 < trunk.size(); ++i) {
    c.Line(trunk[i].x, trunk[i].y, trunk[i + 1].x, trunk[i + 1].y, Shade(Bgr(150, 100, 50), 0.8 + 0.08 * i),
           (18 - 1.5 * i) * s);
  }
  const cv::Point2d crown = trunk.back();
  for (int i = 0; i < 7; ++i) {
    const double a = -kPi * (0.05 + i * 0.15) + c.U(-0.1, 0.1), len = c.U(90, 130) * s;
    const cv::Point2d tip(crown.x + std::cos(a) * len, crown.y + std::sin(a) * len * 0.7 + len * 0.25);
    const cv::Point2d mid(crown.x + std::cos(a) * len * 0.5, crown.y + std::sin(a) * len * 0.5 - 12 * s);
    c.Poly({crown, mid, tip, {mid.x, mid.y + 18 * s}}, Shade(Bgr(40, 140, 60), c.U(0.8, 1.2)));
  }
}

void DrawVolcano(Canvas& c, double x, double y, double s) {
  c.Poly({{x - 230 * s, y}, {x - 55 * s, y - 230 * s}, {x + 50 * s, y - 235 * s}, {x + 240 * s, y}}, Bgr(130, 90, 80));
  c.Poly({{x - 55 * s, y - 230 * s},
          {x - 25 * s, y - 150 * s},
          {x - 5 * s, y - 200 * s},
          {x + 20 * s, y - 140 * s},
          {x + 50 * s, y - 235 * s}},
         Bgr(240, 100, 40));
  // A little smoke drifting off, clear of the name above.
  for (int i = 0; i < 4; ++i) {
    c.Ellipse(x + c.U(-8, 8) * s + i * 30 * s, y - (262 + i * 22) * s, (18 + i * 6) * s, (14 + i * 4) * s, 0,
              Shade(Bgr(170, 170, 180), c.U(0.85, 1.1)));
  }
}

// Flowers and stones scattered over the front hills, each of its own size and colour.
void DrawSmallThings(Canvas& c) {
  const cv::Scalar petals[] = {Bgr(255, 255, 255), Bgr(250, 210, 60), Bgr(240, 120, 170), Bgr(160, 120, 240),
                               Bgr(250, 90, 70)};
  for (int i = 0; i < 70; ++i) {
    const double x = c.U(20, 1480), y = c.U(760, 985), r = c.U(6, 16);
    const cv::Scalar colour = petals[static_cast<int>(c.U(0, 5))];
    const double turn = c.U(0, kPi);
    for (int k = 0; k < 5; ++k) {
      const double a = turn + 2 * kPi * k / 5;
      c.Ellipse(x + std::cos(a) * r, y + std::sin(a) * r, r * 0.75, r * 0.45, a * 180 / kPi, colour);
    }
    c.Ellipse(x, y, r * 0.45, r * 0.45, 0, Bgr(230, 170, 20));
  }
  for (int i = 0; i < 18; ++i) {
    const double x = c.U(20, 1480), y = c.U(640, 990), r = c.U(10, 26);
    c.Poly(Blob(c, x, y, r, r * c.U(0.55, 0.8), 0.25, 9), Shade(Bgr(150, 140, 130), c.U(0.7, 1.2)));
  }
}

}  // namespace

// [SECTION] PrintedTargetImage

engine::Image PrintedTargetImage(float pixelsPerMetre) {
  const int w = std::max(16, static_cast<int>(std::lround(kPrintedTargetSize.x * pixelsPerMetre)));
  const int h = std::max(16, static_cast<int>(std::lround(kPrintedTargetSize.y * pixelsPerMetre)));
  Canvas c{cv::Mat(h, w, CV_8UC3), static_cast<double>(w) / kDesignWidth, cv::RNG(20270103)};

  DrawSky(c);
  DrawSkyThings(c);
  DrawTitle(c);
  DrawVolcano(c, 1180, 560, 1.0);
  DrawPteranodon(c, 1100, 400, 0.9, -0.15, Bgr(110, 70, 110));
  DrawPteranodon(c, 170, 250, 0.6, 0.2, Bgr(90, 80, 140));
  DrawHill(c, 560, 50, 16, Bgr(110, 170, 90), Bgr(240, 230, 160));
  DrawLongNeck(c, 420, 575, 1.05, Bgr(70, 110, 150));
  DrawTree(c, 900, 610, 0.9);
  DrawHill(c, 690, 45, 24, Bgr(80, 150, 70), Bgr(230, 120, 90));
  DrawTRex(c, 1180, 760, 1.0, Bgr(110, 60, 50));
  DrawPalm(c, 120, 760, 1.0, 1.0);
  DrawStegosaurus(c, 720, 790, 0.95, Bgr(60, 120, 90));
  DrawHill(c, 850, 40, 34, Bgr(140, 190, 70), Bgr(120, 90, 200));
  DrawTriceratops(c, 300, 965, 0.9, Bgr(150, 80, 120));
  DrawPalm(c, 1000, 950, 0.8, -1.0);
  DrawSmallThings(c);
  // A border of dark wool: the card's edge stands out from any table.
  cv::rectangle(c.image, {0, 0}, {w - 1, h - 1}, Bgr(60, 40, 40), std::max(2, c.Px(12)));

  engine::Image image(w, h);
  cv::Mat rgb(h, w, CV_8UC3, image.Data().data());
  cv::Mat converted;
  cv::cvtColor(c.image, converted, cv::COLOR_BGR2RGB);
  cv::flip(converted, rgb, 0);
  return image;
}

}  // namespace woolisaurs::desktop
