#include "demo/DemoRandom.h"

#include <cmath>

namespace brt::demo {

namespace {
// FNV-1a over the UTF-16 text: a stable hash (qHash is seeded per process).
std::uint64_t stableHash(const QString& text) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (QChar c : text) {
        h ^= c.unicode();
        h *= 0x100000001b3ULL;
    }
    return h;
}
}  // namespace

DemoRandom::DemoRandom(std::uint64_t seed, const QString& area) : state_(seed ^ stableHash(area)) {}

// SplitMix64.
std::uint64_t DemoRandom::next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

long long DemoRandom::between(long long lo, long long hi) {
    if (hi <= lo) return lo;
    const std::uint64_t span = std::uint64_t(hi - lo) + 1;
    // Rejection keeps the draw uniform for spans that do not divide 2^64.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = next();
    while (r >= limit);
    return lo + static_cast<long long>(r % span);
}

double DemoRandom::unit() {
    return double(next() >> 11) * (1.0 / 9007199254740992.0);
}

double DemoRandom::amount(double lo, double hi, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const long long a = static_cast<long long>(std::llround(lo * scale));
    const long long b = static_cast<long long>(std::llround(hi * scale));
    return double(between(a, b)) / scale;
}

}  // namespace brt::demo
