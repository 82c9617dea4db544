// Writes a synthetic stage (see stage_generator.h) for looking at or loading by hand:
//   gen_stage <objects> <file>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "bench/stage_generator.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::atoi(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: gen_stage <objects> <file>\n");
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << bench::GenerateStage(std::atoi(argv[1]));
    if (!out.flush()) {
        std::fprintf(stderr, "gen_stage: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
