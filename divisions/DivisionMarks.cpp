#include "DivisionMarks.h"

namespace {

// The marks' look; the reading themes give them their colours.  A mark is
// a block of no height, so the verses do not move; its note hangs in the
// margin beside the verse's first line, on the side the first text starts
// from (the right of Arabic, the left of a translation).
const char kStyle[] = R"CSS(
span.division-mark > span.division-note {
  top: 4px; right: 2px; width: 56px;
  font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 10px; line-height: 13px;
  text-align: center; color: #1F3F5F;
}
span.division-mark.at-left > span.division-note { right: auto; left: 2px; }
span.division-note > span { display: block; }
span.division-note > span.part-start { font-weight: bold; border-top: 1px solid currentColor; }
span.division-note > span.prostration { font-style: italic; }
)CSS";

} // namespace

namespace DivisionMarks {

QString prostrationNote() {
    return QStringLiteral("prostration");
}

void place(SuraPage& page, int sura, const QList<DivisionTable::Mark>& marks) {
    QList<SuraPage::MarginMark> notes;
    for (const DivisionTable::Mark& mark : marks) {
        SuraPage::MarginMark note;
        note.verse = mark.verse;
        if (mark.part)
            note.lines.append({QStringLiteral("part-start"), DivisionNames::part(mark.part)});
        if (mark.quarter)
            note.lines.append(
                {QStringLiteral("quarter-start"), DivisionNames::quarter(mark.quarter)});
        if (mark.prostration)
            note.lines.append({QStringLiteral("prostration"), prostrationNote()});
        notes.append(note);
    }
    page.placeMarginMarks(sura, QLatin1String(kMarkClass), QLatin1String(kNoteClass), notes,
                          QString::fromLatin1(kStyle));
}

} // namespace DivisionMarks
