#include "unification/uses_texts.h"

#include "base/texts.h"

#include <string>

std::wstring UsesText(std::optional<std::uint64_t> uses) {
    if (!uses) {
        return LoadText(IDS_USES_UNKNOWN);
    }
    if (*uses <= 1) {
        return LoadText(*uses == 0 ? IDS_USES_NONE : IDS_USES_ONE);
    }
    return LoadText(IDS_USES_MANY, {std::to_wstring(*uses)});
}

namespace {

// "No se cambiará ningún fondo", "Se cambiará 1 fondo", "Se cambiarán 7 fondos".
std::wstring Changed(std::uint64_t count, unsigned none, unsigned one, unsigned many,
                     const NounIds& nouns) {
    const std::wstring noun = LoadText(count <= 1 ? nouns.One : nouns.Many);
    return count == 0   ? LoadText(none, {noun})
           : count == 1 ? LoadText(one, {noun})
                        : LoadText(many, {std::to_wstring(count), noun});
}

std::wstring ChangedText(const AuxTableDescriptor& table, const ChangeCounts& changes) {
    if (!changes.units) {
        return changes.references == 0 ? LoadText(IDS_REFERENCES_NONE)
               : changes.references == 1
                   ? LoadText(IDS_REFERENCES_ONE)
                   : LoadText(IDS_REFERENCES_MANY, {std::to_wstring(changes.references)});
    }
    std::wstring text = Changed(*changes.units, IDS_CHANGE_NONE, IDS_CHANGE_ONE, IDS_CHANGE_MANY,
                                table.RepointedNouns);
    if (changes.references != *changes.units) {
        text += LoadText(IDS_CHANGE_REFERENCES, {std::to_wstring(changes.references)});
    }
    return text;
}

} // namespace

std::wstring ChangesText(const AuxTableDescriptor& table,
                         const std::optional<ChangeCounts>& changes, std::size_t deleted) {
    std::wstring text = changes
                            ? ChangedText(table, *changes)
                            : LoadText(IDS_CHANGE_UNKNOWN, {LoadText(table.RepointedNouns.Many)});
    if (deleted == 1) {
        text += LoadText(IDS_DELETE_ONE, {LoadText(table.ValueNouns.One)});
    } else if (deleted > 1) {
        text +=
            LoadText(IDS_DELETE_MANY, {std::to_wstring(deleted), LoadText(table.ValueNouns.Many)});
    }
    if (changes && changes->keepingOne == 1) {
        text += LoadText(table.TwiceIds.One);
    } else if (changes && changes->keepingOne > 1) {
        text += LoadText(table.TwiceIds.Many, {std::to_wstring(changes->keepingOne)});
    }
    return text;
}
