#include "checking/link_extraction.h"

#include "core/text_helpers.h"

#include <functional>
#include <utility>

QString joinedLines(QString text) {
    // Compacted in place: a large page is not copied again.
    QChar* out = text.data();
    for (const QChar c : std::as_const(text)) {
        if (c != u'\r' && c != u'\n')
            *out++ = c;
    }
    text.truncate(out - text.constData());
    return text;
}

namespace {

// The next place of a pattern from a position on. Each link asks from a place no earlier than
// the one before, so a place found once is kept while it still lies ahead: every search then
// covers new text only, and a page whose links all share one far-off "</a>" stays linear.
class NextFinder {
  public:
    explicit NextFinder(std::function<qsizetype(qsizetype)> search) : search_(std::move(search)) {}

    qsizetype from(qsizetype start) {
        if (found_ >= start && searchedFrom_ <= start)
            return found_;
        if (found_ < 0 && searchedFrom_ >= 0 && searchedFrom_ <= start)
            return -1; // nothing was found from an earlier place, so nothing is from here
        found_ = search_(start);
        searchedFrom_ = start;
        return found_;
    }

  private:
    std::function<qsizetype(qsizetype)> search_;
    qsizetype found_ = -1;
    qsizetype searchedFrom_ = -1;
};

} // namespace

LinkScan scanLinks(QStringView text) {
    LinkScan scan;
    NextFinder quote([text](qsizetype from) { return text.indexOf(u'"', from); });
    NextFinder tagEnd([text](qsizetype from) { return text.indexOf(u'>', from); });
    NextFinder closing(
        [text](qsizetype from) { return indexOfTag(text, QLatin1StringView("</a>"), from); });
    const QLatin1StringView opening("<a href=");
    for (qsizetype at = indexOfTag(text, opening); at >= 0;
         at = indexOfTag(text, opening, at + 1)) {
        // The character after the equals sign is the opening quote, skipped unseen.
        const qsizetype urlStart = at + opening.size() + 1;
        const qsizetype urlEnd = urlStart < text.size() ? quote.from(urlStart) : -1;
        if (urlEnd < 0) {
            scan = {LinkScan::Stop::UnclosedUrl, {}};
            return scan;
        }
        const qsizetype gt = tagEnd.from(urlEnd);
        if (gt < 0) {
            scan = {LinkScan::Stop::UnclosedTag, {}};
            return scan;
        }
        const qsizetype end = closing.from(gt + 1);
        if (end < 0) {
            scan = {LinkScan::Stop::NoClosingTag, {}};
            return scan;
        }
        scan.links << UrlEntry{text.sliced(urlStart, urlEnd - urlStart).toString(),
                               text.sliced(gt + 1, end - gt - 1).toString()};
    }
    return scan;
}

QString linkScanMessage(LinkScan::Stop stop) {
    switch (stop) {
    case LinkScan::Stop::UnclosedUrl:
        return QStringLiteral("Unclosed URL");
    case LinkScan::Stop::UnclosedTag:
        return QStringLiteral("Unclosed Tag");
    case LinkScan::Stop::NoClosingTag:
        return QStringLiteral("No closing tag");
    case LinkScan::Stop::None:
        break;
    }
    return {};
}
