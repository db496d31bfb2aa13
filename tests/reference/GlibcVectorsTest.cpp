// The GNU C library's own test vectors for sqrt, roundeven (our round), floor,
// ceil, trunc, nearbyint and rint, float and double, as bit patterns: every
// case in each mode it names, its result bit for bit (or a quiet NaN where it
// expects one), the exceptions it requires raised, none that it neither
// requires nor allows, and errno left 0.
//
//   GlibcVectorsTest FILE...
//
// A line is "op [format] mode input want required allowed  # comment": format
// binary32 or binary64 (when left out, the input's width tells), mode one of
// downward, tonearest, towardzero, upward or all; want is bits or nan; required
// and allowed are comma-separated exceptions or -. Prints each failure and a
// count; exits 1 on any failure, 2 on a file it cannot read or parse.

#include "../FloatBits.h"

#include <Stdlib/Intrinsics>

#include <cerrno>
#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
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
        output = SI::round(input);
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
    bool binary64;
    std::string mode;
    std::uint64_t input;
    bool wantNan;
    std::uint64_t want;
    int required;
    int allowed;
    std::string where; // file:line
};

// A line into c, but for its place, which the caller sets.
bool parse(const std::string &line, Case &c)
{
    std::istringstream fields(line.substr(0, line.find('#')));
    std::vector<std::string> f;
    for (std::string field; fields >> field;)
        f.push_back(field);
    if (f.size() == 6) // no format: the input's width tells
        f.insert(f.begin() + 1, f[2].size() == 18 ? "binary64" : "binary32");
    if (f.size() != 7 || (f[1] != "binary32" && f[1] != "binary64"))
        return false;
    static const char *const ops[] = {"sqrt",  "roundeven", "floor", "ceil",
                                      "trunc", "nearbyint", "rint"};
    bool known = false;
    for (const char *op : ops)
        known = known || f[0] == op;
    c = {f[0], f[1] == "binary64", f[2], 0, f[4] == "nan", 0, 0, 0, ""};
    char *end = nullptr;
    c.input = std::strtoull(f[3].c_str(), &end, 16);
    bool ok = known && *end == '\0';
    if (!c.wantNan) {
        c.want = std::strtoull(f[4].c_str(), &end, 16);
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
    if (c.binary64) {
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
            if (!parse(line, c)) {
                std::printf("cannot parse %s:%d: %s\n", argv[i], number, line.c_str());
                return 2;
            }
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
