// libFuzzer target: any bytes as a progress file must decode to a record or
// a clear error, never a crash, leak or undefined behaviour. A record that
// decodes must survive encoding and decoding again unchanged, and encoding
// must be stable from then on.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "nrbf/Decoder.h"
#include "nrbf/Encoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string library;
    auto first = tf::nrbf::Decode(bytes, &library);
    if (!first) {
        if (first.error.rfind("nrbf: ", 0) != 0) {
            std::fprintf(stderr, "error without prefix: %s\n", first.error.c_str());
            std::abort();
        }
        return 0;
    }
    const std::string encoded = tf::nrbf::Encode(*first, library);
    std::string libraryAgain;
    auto second = tf::nrbf::Decode(encoded, &libraryAgain);
    if (!second) {
        std::fprintf(stderr, "re-encoded record does not decode: %s\n", second.error.c_str());
        std::abort();
    }
    if (!(*second == *first) || libraryAgain != library) {
        std::fprintf(stderr, "re-encoded record decodes differently\n");
        std::abort();
    }
    if (tf::nrbf::Encode(*second, libraryAgain) != encoded) {
        std::fprintf(stderr, "encoding is not stable\n");
        std::abort();
    }
    return 0;
}
