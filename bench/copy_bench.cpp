// Times the copy that the wizard makes before its first merge (written under its working name,
// flushed, read back to check it and renamed), best of ROUNDS: copy_bench CATALOGUE_FILE FOLDER
// ROUNDS
#include "base/exception.h"
#include "base/text.h"
#include "catalogue/catalogue_copy.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: copy_bench CATALOGUE_FILE FOLDER ROUNDS\n");
        return 2;
    }
    try {
        const std::wstring file = WideFromUtf8(argv[1]), folder = WideFromUtf8(argv[2]);
        double best = 1e9;
        const int rounds = std::atoi(argv[3]);
        for (int second = 0; second < rounds; ++second) {
            const auto start = std::chrono::steady_clock::now();
            const std::wstring copy = CopyCatalogue(file, folder, {2000, 1, 1, 0, 0, second});
            best = std::min(
                best,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            DeleteFileW(copy.c_str());
        }
        std::printf("copy %.3f s\n", best);
    } catch (const EFileBesideCatalogue& e) {
        std::fprintf(stderr, "copy_bench: %s (error %lu)\n", e.what(), e.SystemError());
        return 1;
    }
    return 0;
}
