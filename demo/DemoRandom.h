#pragma once
// The demo's own random numbers: the same seed gives the same sequence on
// every platform and standard library (std:: distributions do not promise
// that), so a demo build is repeatable row for row.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace brt::demo {

class DemoRandom {
public:
    explicit DemoRandom(std::uint64_t seed) : state_(seed) {}
    // A generator of its own for each named data area, so adding rows to one
    // area does not shift the numbers of another.
    DemoRandom(std::uint64_t seed, const QString& area);

    std::uint64_t next();
    // Uniform in [lo, hi] (both included).
    long long between(long long lo, long long hi);
    // Uniform in [0, 1).
    double unit();
    // True with the given probability.
    bool chance(double p) { return unit() < p; }
    // An amount in [lo, hi] rounded to the given decimals.
    double amount(double lo, double hi, int decimals = 2);
    template <class List>
    const auto& pick(const List& items) {
        return items[static_cast<qsizetype>(between(0, static_cast<long long>(items.size()) - 1))];
    }

private:
    std::uint64_t state_;
};

// The fixed seed of the demo build.
inline constexpr std::uint64_t kDemoSeed = 0x42524e54454c3134ULL;

}  // namespace brt::demo
