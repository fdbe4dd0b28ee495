#pragma once

#include <string>
#include <string_view>
#include <vector>

// Appends the pieces of text between separators to pieces. A separator at the start or next to
// another gives an empty piece; a separator at the end gives none.
void SplitText(std::string_view text, char separator, std::vector<std::string>& pieces);

// The first two pieces of a version text joined by "." ("2.0.1.0" gives "2.0").
// Throws EStringListError naming the missing piece when there are fewer than two.
std::string MajorMinorVersion(std::string_view fileVersion);
