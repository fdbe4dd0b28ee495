// Splitting a text at a separator, and the short version made from the first two pieces of
// the file version.
#include "settings/split_text.h"

#include "base/exception.h"

void SplitText(std::string_view text, char separator, std::vector<std::string>& pieces) {
    std::string piece;
    for (char c : text) {
        if (c == separator) {
            pieces.push_back(std::move(piece));
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) {
        pieces.push_back(std::move(piece));
    }
}

std::string MajorMinorVersion(std::string_view fileVersion) {
    std::vector<std::string> pieces;
    SplitText(fileVersion, '.', pieces);
    if (pieces.size() < 2) {
        // The first index that is missing: 0 with no piece, 1 with one.
        throw EStringListError(static_cast<int>(pieces.size()));
    }
    return pieces[0] + "." + pieces[1];
}
