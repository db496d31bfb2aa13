// SPDX-License-Identifier: BSL-1.0
// The little of a C runtime that the clang-cl programs use, declared here and
// taken from msvcrt.dll and kernel32.dll through MinGW-w64's import libraries
// (lld-link /nodefaultlib): MSVC's headers and libraries are not at hand. A
// program defines `int run(int argc, char **argv)`; STDLIB_MSVC_ENTRY is its
// entry point (lld-link /entry:start), with what MSVC's runtime would give:
// the stack probe and the mark that floating point is used.

#ifndef STDLIB_TESTS_MSVC_RUNTIME_H
#define STDLIB_TESTS_MSVC_RUNTIME_H

#include <cstddef>

extern "C" {
struct FILE;
int printf(const char *format, ...);
int sprintf(char *out, const char *format, ...);
FILE *fopen(const char *path, const char *mode);
std::size_t fread(void *out, std::size_t size, std::size_t count, FILE *file);
int fclose(FILE *file);
void *malloc(std::size_t bytes);
void *calloc(std::size_t count, std::size_t size);
void free(void *p);
int strcmp(const char *a, const char *b);
const char *strstr(const char *text, const char *part);
int atoi(const char *text);
[[noreturn]] void exit(int status);
struct MsvcrtStartupInfo {
    int newMode;
};
int __getmainargs(int *argc, char ***argv, char ***environment, int wildcards,
                  MsvcrtStartupInfo *info);

using ThreadStart = unsigned long(__stdcall *)(void *);
__declspec(dllimport) void *__stdcall CreateThread(void *attributes, std::size_t stack,
                                                   ThreadStart start, void *argument,
                                                   unsigned long flags, unsigned long *id);
__declspec(dllimport) unsigned long __stdcall WaitForSingleObject(void *handle,
                                                                  unsigned long milliseconds);
__declspec(dllimport) int __stdcall CloseHandle(void *handle);
__declspec(dllimport) unsigned long __stdcall GetActiveProcessorCount(unsigned short group);

// The linker's mark that the program uses floating point, which MSVC's
// runtime would define.
extern int _fltused;
}

int run(int argc, char **argv);

// The stack probe that a function whose frame passes a page calls first, with
// the frame's size in rax: it touches each page below the stack pointer in
// turn, so that the guard page grows the stack. Every register is kept.
#define STDLIB_MSVC_STACK_PROBE                                                                    \
    extern "C" __attribute__((naked)) void __chkstk()                                              \
    {                                                                                              \
        __asm__("push %rcx\n"                                                                      \
                "push %rax\n"                                                                      \
                "lea 24(%rsp), %rcx\n" /* the caller's stack pointer */                            \
                "1: cmp $0x1000, %rax\n"                                                           \
                "jb 2f\n"                                                                          \
                "sub $0x1000, %rcx\n"                                                              \
                "orq $0, (%rcx)\n"                                                                 \
                "sub $0x1000, %rax\n"                                                              \
                "jmp 1b\n"                                                                         \
                "2: sub %rax, %rcx\n"                                                              \
                "orq $0, (%rcx)\n"                                                                 \
                "pop %rax\n"                                                                       \
                "pop %rcx\n"                                                                       \
                "ret\n");                                                                          \
    }

#define STDLIB_MSVC_ENTRY                                                                          \
    STDLIB_MSVC_STACK_PROBE                                                                        \
    extern "C" int _fltused = 0;                                                                   \
    extern "C" [[noreturn]] void start()                                                           \
    {                                                                                              \
        int argc = 0;                                                                              \
        char **argv = nullptr;                                                                     \
        char **environment = nullptr;                                                              \
        MsvcrtStartupInfo info{0};                                                                 \
        __getmainargs(&argc, &argv, &environment, 0, &info);                                       \
        exit(run(argc, argv)); /* exit flushes stdout */                                           \
    }

namespace Runtime {

// Runs work(index) on each of n threads (at most 64), and waits for all.
template <class Work> void onThreads(unsigned n, Work &work)
{
    struct Call {
        Work *work;
        unsigned index;
        static unsigned long __stdcall start(void *p)
        {
            const auto *call = static_cast<Call *>(p);
            (*call->work)(call->index);
            return 0;
        }
    };
    Call calls[64];
    void *threads[64];
    n = n < 1 ? 1 : n > 64 ? 64 : n;
    for (unsigned i = 0; i < n; ++i) {
        calls[i] = {&work, i};
        threads[i] = CreateThread(nullptr, 0, &Call::start, &calls[i], 0, nullptr);
    }
    for (unsigned i = 0; i < n; ++i) {
        WaitForSingleObject(threads[i], 0xFFFFFFFFU);
        CloseHandle(threads[i]);
    }
}

// What the program was built for (/arch:AVX2, /arch:AVX512) and this CPU
// lacks, by CPUID; nullptr where it has everything.
inline const char *missingFeature()
{
    unsigned a = 7;
    unsigned b = 0;
    unsigned c = 0;
    unsigned d = 0;
    __asm__("cpuid" : "+a"(a), "=b"(b), "+c"(c), "=d"(d));
#if defined(__AVX512F__)
    if ((b & 1U << 16) == 0)
        return "AVX-512F";
#endif
#if defined(__AVX2__)
    if ((b & 1U << 5) == 0)
        return "AVX2";
#endif
    static_cast<void>(b);
    return nullptr;
}

inline unsigned processors()
{
    return static_cast<unsigned>(GetActiveProcessorCount(0xFFFF));
}

// The whole of a file, with a terminating zero; nullptr where it cannot be read.
inline char *readFile(const char *path)
{
    FILE *file = fopen(path, "rb");
    if (file == nullptr)
        return nullptr;
    std::size_t size = 0;
    std::size_t capacity = 1 << 16;
    auto *text = static_cast<char *>(malloc(capacity));
    for (std::size_t got; (got = fread(text + size, 1, capacity - size - 1, file)) > 0;) {
        size += got;
        if (capacity - size - 1 == 0) {
            auto *more = static_cast<char *>(malloc(2 * capacity));
            __builtin_memcpy(more, text, size);
            free(text);
            text = more;
            capacity *= 2;
        }
    }
    fclose(file);
    text[size] = 0;
    return text;
}

} // namespace Runtime

#endif
