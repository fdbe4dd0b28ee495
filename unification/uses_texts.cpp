#include "unification/uses_texts.h"

#include "base/texts.h"
#include "base/utf.h"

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

// The words of what a merge changes: what Next will do, or what it did.
struct ChangeWords {
    unsigned none, one, many;                    // records or copies
    unsigned noReference, reference, references; // references, where records cannot be told
    unsigned deletedOne, deletedMany;
};

constexpr ChangeWords willChange{IDS_CHANGE_NONE,     IDS_CHANGE_ONE,     IDS_CHANGE_MANY,
                                 IDS_REFERENCES_NONE, IDS_REFERENCES_ONE, IDS_REFERENCES_MANY,
                                 IDS_DELETE_ONE,      IDS_DELETE_MANY};
constexpr ChangeWords changed{IDS_DONE_NONE,          IDS_DONE_ONE,
                              IDS_DONE_MANY,          IDS_DONE_REFERENCES_NONE,
                              IDS_DONE_REFERENCE_ONE, IDS_DONE_REFERENCES_MANY,
                              IDS_DONE_DELETED_ONE,   IDS_DONE_DELETED_MANY};

// "No se cambiará ningún fondo", "Se cambiará 1 fondo", "Se cambiarán 7 fondos".
std::wstring Counted(std::uint64_t count, unsigned none, unsigned one, unsigned many,
                     const std::wstring& noun) {
    return count == 0   ? LoadText(none, {noun})
           : count == 1 ? LoadText(one, {noun})
                        : LoadText(many, {std::to_wstring(count), noun});
}

std::wstring ChangedText(const AuxTableDescriptor& table, const ChangeCounts& changes,
                         const ChangeWords& words) {
    if (!changes.units) {
        return Counted(changes.references, words.noReference, words.reference, words.references,
                       {});
    }
    const NounIds& nouns = table.RepointedNouns;
    std::wstring text = Counted(*changes.units, words.none, words.one, words.many,
                                LoadText(*changes.units <= 1 ? nouns.One : nouns.Many));
    if (changes.references != *changes.units) {
        text += LoadText(IDS_CHANGE_REFERENCES, {std::to_wstring(changes.references)});
    }
    return text;
}

std::wstring DeletedText(const AuxTableDescriptor& table, std::size_t deleted,
                         const ChangeWords& words) {
    if (deleted == 0) {
        return {};
    }
    return deleted == 1 ? LoadText(words.deletedOne, {LoadText(table.ValueNouns.One)})
                        : LoadText(words.deletedMany,
                                   {std::to_wstring(deleted), LoadText(table.ValueNouns.Many)});
}

} // namespace

std::wstring ChangesText(const AuxTableDescriptor& table,
                         const std::optional<ChangeCounts>& changes, std::size_t deleted) {
    std::wstring text = changes
                            ? ChangedText(table, *changes, willChange)
                            : LoadText(IDS_CHANGE_UNKNOWN, {LoadText(table.RepointedNouns.Many)});
    text += DeletedText(table, deleted, willChange);
    if (changes && changes->keepingOne == 1) {
        text += LoadText(table.TwiceIds.One);
    } else if (changes && changes->keepingOne > 1) {
        text += LoadText(table.TwiceIds.Many, {std::to_wstring(changes->keepingOne)});
    }
    if (changes && (!changes->rowsTold || (deleted > 0 && !changes->valuesTold))) {
        text += LoadText(IDS_UNDO_NOT_POSSIBLE);
    }
    return text;
}

std::wstring ChangedDoneText(const AuxTableDescriptor& table, const ChangeCounts& changes) {
    return ChangedText(table, changes, changed);
}

std::wstring DeletedDoneText(const AuxTableDescriptor& table, std::size_t deleted) {
    return DeletedText(table, deleted, changed);
}

std::wstring DoneText(const AuxTableDescriptor& table, std::size_t unified,
                      std::wstring_view survivor, const ChangeCounts& changes,
                      std::size_t deleted) {
    // A value may be long: the page names it by its start.
    constexpr std::size_t shown = 30;
    std::wstring name(CutAtCharacter(survivor, shown));
    if (name.size() < survivor.size()) {
        name += L"\u2026";
    }
    return LoadText(IDS_DONE_HEAD,
                    {std::to_wstring(unified), LoadText(table.ValueNouns.Many), name}) +
           ChangedText(table, changes, changed) + DeletedText(table, deleted, changed) + L".";
}
