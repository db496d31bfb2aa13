// SPDX-License-Identifier: BSL-1.0
// The GNU C library's own test vectors for sqrt, roundeven (our round and
// roundeven), floor, ceil, trunc, nearbyint and rint, and the conversions
// lrint, llrint, lround and llround, float and double, as bit patterns: every
// case in each mode it names, its result bit for bit (or a quiet NaN where it
// expects one; for a conversion whose result it leaves unspecified, the
// target's invalid value), the exceptions it requires raised, none that it
// neither requires nor allows, and errno left 0.
//
//   GlibcVectorsTest FILE...
//
// A line is "op [format] mode input want required allowed  # comment": format
// binary32 or binary64 (when left out, the input's width tells), mode one of
// downward, tonearest, towardzero, upward or all; want is bits or nan; required
// and allowed are comma-separated exceptions or -. A conversion's line is "op
// format long mode input want required allowed errno": long is any, long32 or
// long64 (the lines of the other width are left out), want a signed decimal or
// unspecified. Prints each failure and a count; exits 1 on any failure, 2 on a
// file it cannot read or parse.

#include "../Conversions.h"
#include "../FloatBits.h"

#include <Stdlib/Intrinsics>

#include <cerrno>
#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace SI = Stdlib::Intrinsics;
using namespace FloatBits;

// Each argument passes through a volatile so that no call is folded.
template <class T> T call(const std::string &op, T x)
{
    static volatile T input;
    static volatile T output;
    input = x;
    if (op == "sqrt")
        output = SI::sqrt(input);
    else if (op == "roundeven")
        output = SI::roundeven(input);
    else if (op == "floor")
        output = SI::floor(input);
    else if (op == "ceil")
        output = SI::ceil(input);
    else if (op == "trunc")
        output = SI::trunc(input);
    else if (op == "nearbyint")
        output = SI::nearbyint(input);
    else
        output = SI::rint(input);
    // roundeven and round are one function.
    if (op == "roundeven" && bitsOf(static_cast<T>(output)) != bitsOf(SI::round(x)))
        output = std::numeric_limits<T>::quiet_NaN();
    return output;
}

template <class T> std::int64_t convert(const std::string &op, T x)
{
    static volatile T input;
    static volatile std::int64_t output;
    input = x;
    if (op == "lrint")
        output = SI::lrint(input);
    else if (op == "llrint")
        output = SI::llrint(input);
    else if (op == "lround")
        output = SI::lround(input);
    else
        output = SI::llround(input);
    return output;
}

bool parseFlags(const std::string &text, int &flags)
{
    flags = 0;
    if (text == "-")
        return true;
    std::istringstream names(text);
    std::string name;
    while (std::getline(names, name, ',')) {
        if (name == "inexact")
            flags |= FE_INEXACT;
        else if (name == "invalid")
            flags |= FE_INVALID;
        else if (name == "divbyzero")
            flags |= FE_DIVBYZERO;
        else if (name == "overflow")
            flags |= FE_OVERFLOW;
        else if (name == "underflow")
            flags |= FE_UNDERFLOW;
        else
            return false;
    }
    return true;
}

struct Case {
    std::string op;
    bool conversion;
    bool binary64;
    std::string mode;
    std::uint64_t input;
    bool wantNan;
    std::uint64_t want;
    int required;
    int allowed;
    std::string where; // file:line
};

// long's width here: a conversion's line for the other is left out.
const char *const thisLong = Conversions::longWidth == 64 ? "long64" : "long32";

// A line into c, but for its place, which the caller sets; skip says that it
// is for the other width of long.
bool parse(const std::string &line, Case &c, bool &skip)
{
    std::istringstream fields(line.substr(0, line.find('#')));
    std::vector<std::string> f;
    for (std::string field; fields >> field;)
        f.push_back(field);
    if (f.size() == 6) // no format: the input's width tells
        f.insert(f.begin() + 1, f[2].size() == 18 ? "binary64" : "binary32");
    static const char *const conversions[] = {"lrint", "llrint", "lround", "llround"};
    bool conversion = false;
    for (const char *op : conversions)
        conversion = conversion || (!f.empty() && f[0] == op);
    skip = false;
    if (conversion) { // "op format long mode input want required allowed errno"
        if (f.size() != 9 || (f[2] != "any" && f[2] != "long32" && f[2] != "long64") ||
            (f[8] != "0" && f[8] != "-"))
            return false;
        skip = f[2] != "any" && f[2] != thisLong;
        f.erase(f.begin() + 8);
        f.erase(f.begin() + 2);
    }
    if (f.size() != 7 || (f[1] != "binary32" && f[1] != "binary64"))
        return false;
    static const char *const ops[] = {"sqrt",  "roundeven", "floor", "ceil",
                                      "trunc", "nearbyint", "rint"};
    bool known = conversion;
    for (const char *op : ops)
        known = known || f[0] == op;
    const bool unspecified = conversion ? f[4] == "unspecified" : f[4] == "nan";
    c = {f[0], conversion, f[1] == "binary64", f[2], 0, unspecified, 0, 0, 0, ""};
    char *end = nullptr;
    c.input = std::strtoull(f[3].c_str(), &end, 16);
    bool ok = known && *end == '\0';
    if (!c.wantNan) {
        c.want = conversion ? static_cast<std::uint64_t>(std::strtoll(f[4].c_str(), &end, 10))
                            : std::strtoull(f[4].c_str(), &end, 16);
        ok = ok && *end == '\0';
    }
    return ok && parseFlags(f[5], c.required) && parseFlags(f[6], c.allowed);
}

struct ModeName {
    const char *name;
    int mode;
};
constexpr ModeName modeNames[] = {{"downward", FE_DOWNWARD},
                                  {"tonearest", FE_TONEAREST},
                                  {"towardzero", FE_TOWARDZERO},
                                  {"upward", FE_UPWARD}};

// One case in one mode; prints what differs, and returns whether anything did.
bool fails(const Case &c, const ModeName &m)
{
    std::fesetround(m.mode);
    std::feclearexcept(FE_ALL_EXCEPT);
    errno = 0;
    std::uint64_t got = 0;
    bool quietNan = false;
    if (c.conversion) {
        const bool wide = c.op == "llrint" || c.op == "llround";
        const bool negative = (c.input >> (c.binary64 ? 63 : 31)) != 0;
        const bool nan = c.binary64 ? isNan(c.input) : isNan(static_cast<std::uint32_t>(c.input));
        got = static_cast<std::uint64_t>(
            c.binary64 ? convert(c.op, fromBits(c.input))
                       : convert(c.op, fromBits(static_cast<std::uint32_t>(c.input))));
        // An unspecified result must be the target's invalid value.
        quietNan = got == static_cast<std::uint64_t>(Conversions::invalidValue(
                              nan, negative, wide ? 64 : Conversions::longWidth));
    } else if (c.binary64) {
        got = bitsOf(call(c.op, fromBits(c.input)));
        quietNan = isNan(got) && (got & 0x0008000000000000U) != 0;
    } else {
        const std::uint32_t bits =
            bitsOf(call(c.op, fromBits(static_cast<std::uint32_t>(c.input))));
        got = bits;
        quietNan = isNan(bits) && (bits & 0x00400000U) != 0;
    }
    const int flags = std::fetestexcept(ieeeFlags);
    const int error = errno;
    std::fesetround(FE_TONEAREST);
    const bool resultOk = c.wantNan ? quietNan : got == c.want;
    const bool flagsOk =
        (flags & c.required) == c.required && (flags & ~(c.required | c.allowed)) == 0;
    if (resultOk && flagsOk && error == 0)
        return false;
    std::printf("FAILED %s: %s %s %s 0x%llX gave 0x%llX, flags 0x%X (required 0x%X, allowed 0x%X),"
                " errno %d\n",
                c.where.c_str(), c.op.c_str(), c.binary64 ? "binary64" : "binary32", m.name,
                static_cast<unsigned long long>(c.input), static_cast<unsigned long long>(got),
                flags, c.required, c.allowed, error);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::printf("usage: GlibcVectorsTest FILE...\n");
        return 2;
    }
    int cases = 0;
    int checks = 0;
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i]);
        if (!file) {
            std::printf("cannot read %s\n", argv[i]);
            return 2;
        }
        int number = 0;
        for (std::string line; std::getline(file, line);) {
            ++number;
            if (line.empty() || line[0] == '#')
                continue;
            Case c;
            bool skip = false;
            if (!parse(line, c, skip)) {
                std::printf("cannot parse %s:%d: %s\n", argv[i], number, line.c_str());
                return 2;
            }
            if (skip)
                continue;
            c.where = std::string(argv[i]) + ":" + std::to_string(number);
            ++cases;
            for (const ModeName &m : modeNames) {
                if (c.mode != "all" && c.mode != m.name)
                    continue;
                ++checks;
                failures += fails(c, m) ? 1 : 0;
            }
        }
    }
    std::printf("glibc's vectors: %d cases, %d checks in their modes, %d failed\n", cases, checks,
                failures);
    return failures == 0 && checks > 0 ? 0 : 1;
}
