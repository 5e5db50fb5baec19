#pragma once

#include "sprite_catalog.h"

#include <string>

namespace art {

// Packs the catalogue onto sheets and writes "sheet_NN.png" files and "index.tsv" into a folder.
// The index is written last and moved into place in one step, so a run that fails leaves no index
// that names sheets it did not write.
class AtlasWriter {
public:
    static constexpr int SHEET_SIZE = 2048;
    static constexpr int PADDING = 1;

    struct Result {
        int sprites = 0;
        int sheets = 0;
    };

    static Result write(const SpriteCatalog& catalog, const std::string& dir);
};

} // namespace art
