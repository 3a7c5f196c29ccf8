/*
 * Builds a result's list text and packs its verse into one 32-bit number and back. The resource
 * number, 100 plus the sura, is written in decimal before the verse's digits, and reading splits
 * that decimal form after three characters.
 */
#include "ResultItem.h"

#include "SearchLog.h"

#include <limits>

namespace {
constexpr int kResourceDigits = 3;
constexpr int kSuraResourceBase = 100;
} // namespace

QString ResultItem::text(const QString& chapterCaption) const {
    const TextParts parts = textParts(chapterCaption);
    return parts.lead + parts.name + parts.tail;
}

ResultItem::TextParts ResultItem::textParts(const QString& chapterCaption) const {
    return {QStringLiteral("Chapter /Sura ") +
                QStringLiteral("%1").arg(sura(), 3, 10, QLatin1Char('0')) + QStringLiteral(" - "),
            chapterCaption, QStringLiteral(".Ayat/Verse :") + QString::number(verse.verse)};
}

qint32 ResultItem::itemData() const {
    // The verse's digits go after the resource number's three.
    qint64 scale = 10;
    // scale becomes 10 to the power of the verse's digit count: verse 7 gives 10 and verse 255
    // gives 1000, so sura 2 becomes 102 * 1000 + 255 = 102255.
    for (int rest = verse.verse / 10; rest > 0; rest /= 10)
        scale *= 10;
    const qint64 value = qint64(kSuraResourceBase + verse.sura) * scale + verse.verse;
    // A value beyond the qint32 range becomes 0, which fromItemData rejects because its decimal
    // form has only one character.
    return value >= 0 && value <= std::numeric_limits<qint32>::max() ? qint32(value) : 0;
}

std::optional<ResultItem> ResultItem::fromItemData(qint32 itemData) {
    const QString digits = QString::number(itemData);
    bool resourceOk = false;
    bool verseOk = false;
    ResultItem item;
    item.verse.sura = digits.left(kResourceDigits).toInt(&resourceOk) - kSuraResourceBase;
    // For 1025 this reads resource 102 and verse 5, so sura 2, verse 5.
    item.verse.verse = digits.mid(kResourceDigits).toInt(&verseOk);
    if (!resourceOk || !verseOk || digits.size() <= kResourceDigits || item.verse.sura < 1 ||
        item.verse.sura > VerseRef::kSuraCount) {
        qCInfo(lcSearch) << "result reference names no verse:" << itemData;
        return std::nullopt;
    }
    return item;
}
