// Any bytes given to the design-file reader: it must refuse them with a message or read them,
// never read past them or misbehave; and a design it read must write out and read back to the
// same file (the writer and the reader agree on every field).
#include <cstdint>
#include <memory>
#include <span>

#include "io/design_file/design_file.h"

namespace {

// The reader takes a fresh design. Designs are large: the three kept here are allocated once
// and set back to a blank design per input, which copies memory already mapped instead of
// mapping and zeroing new pages for every input.
struct Designs {
    std::unique_ptr<const tavrel::Design> blank = std::make_unique<tavrel::Design>();
    std::unique_ptr<tavrel::Design> read = std::make_unique<tavrel::Design>();
    std::unique_ptr<tavrel::Design> again = std::make_unique<tavrel::Design>();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrel;
    static Designs designs;
    *designs.read = *designs.blank;
    if (ReadDesignBytes(std::span(data, size), *designs.read)) return 0;
    const std::vector<std::uint8_t> written = DesignFileBytes(*designs.read);
    *designs.again = *designs.blank;
    if (ReadDesignBytes(written, *designs.again)) __builtin_trap();
    if (DesignFileBytes(*designs.again) != written) __builtin_trap();
    return 0;
}
