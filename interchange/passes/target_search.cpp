#include "interchange/passes/target_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr std::size_t kUnknown = std::numeric_limits<std::size_t>::max();

// Where the line through (at, count) and (at2, count2) reaches `aim`; kUnknown unless the count
// grows with the target.
std::size_t Along(double at, double count, double at2, double count2, double aim) {
  if (!(count2 > count) || at2 == at) return kUnknown;
  const double target = at + (aim - count) * (at2 - at) / (count2 - count);
  return target < 1 ? 1 : static_cast<std::size_t>(target);
}

// What a count should come to: a little under its limit, so that the try lands inside it.
double Aim(std::size_t limit) {
  return static_cast<double>(limit) - static_cast<double>(TargetSearch::Slack(limit)) / 2;
}

}  // namespace

TargetSearch::TargetSearch(std::size_t triangles, std::size_t first, const FitLimits& limits)
    : triangles_(std::max<std::size_t>(triangles, 1)),
      target_(std::clamp<std::size_t>(first, 1, std::max<std::size_t>(triangles, 1))),
      limits_(limits) {}

// The target at which the counts of two tries, taken as growing evenly with the target, meet
// the nearer limit.
std::size_t TargetSearch::Predict(const Try& a, const Try& b) const {
  const auto at = [](const Try& t) { return static_cast<double>(t.target); };
  return std::min(Along(at(a), static_cast<double>(a.faces), at(b), static_cast<double>(b.faces),
                        Aim(limits_.faces)),
                  Along(at(a), static_cast<double>(a.vertices), at(b),
                        static_cast<double>(b.vertices), Aim(limits_.vertices)));
}

// From one try: the counts taken as shares of the target that stay the same.
std::size_t TargetSearch::FromOne(const Try& t) const {
  const Try none{0, 0, 0};
  const std::size_t guess = Predict(none, t);
  return guess == kUnknown ? std::max<std::size_t>(t.target / 2, 1) : guess;
}

bool TargetSearch::Next(bool fits, std::size_t faces, std::size_t vertices) {
  const Try now{target_, faces, vertices};
  // A try that gave what the bound it replaces gave stands on a flat stretch of the counts.
  const std::optional<Try>& side = fits ? fitted_ : tooLarge_;
  const bool flat = side && side->faces == faces && side->vertices == vertices;
  if (fits) {
    if (!fitted_ || now.target > fitted_->target) fitted_ = now;
    if (faces > bestFaces_) bestFaces_ = faces, bestVertices_ = vertices;
  } else if (!tooLarge_ || now.target < tooLarge_->target) {
    tooLarge_ = now;
  }
  sameSide_ = steps_ > 0 && fits == lastFitted_ ? sameSide_ + 1 : 0;
  lastFitted_ = fits;
  const std::optional<Try> before = last_;
  last_ = now;
  if (++steps_ >= 16) return false;
  if (bestFaces_ > 0 && (bestFaces_ + Slack(limits_.faces) >= limits_.faces ||
                         bestVertices_ + Slack(limits_.vertices) >= limits_.vertices))
    return false;
  const std::size_t low = fitted_ ? fitted_->target + 1 : 1;
  const std::size_t high = tooLarge_ ? tooLarge_->target - 1 : triangles_;
  if (low > high || (fitted_ && tooLarge_ && tooLarge_->target - fitted_->target <= Slack(fitted_->target)))
    return false;
  std::size_t guess = kUnknown;
  if (fitted_ && tooLarge_) {
    // Between the two, along the line through them; halved when one side has moved three times
    // in a row or the counts stood still, so that a bent or stepped count cannot hold the
    // search at one end.
    if (sameSide_ < 2 && !flat) guess = Predict(*fitted_, *tooLarge_);
    if (guess == kUnknown) guess = low + (high - low) / 2;
  } else {
    // All on one side so far: along the last two tries, or from the last alone, and at least a
    // fiftieth of the way further, so that a poor guess still moves the search.
    if (before && before->target != now.target) guess = Predict(*before, now);
    if (guess == kUnknown) guess = FromOne(now);
    const std::size_t step = std::max<std::size_t>(now.target / 50, 1);
    if (fits) guess = std::max(guess, now.target + step);
    else guess = std::min(guess, now.target > step ? now.target - step : 1);
  }
  target_ = std::clamp(guess, low, high);
  return true;
}
