#include "validation/page_check.h"
#include "validation/page_checker.h"

#include "core/text_control.h"

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <algorithm>
#include <memory>
#include <type_traits>

namespace {

struct DocDeleter {
    void operator()(TidyDoc doc) const { tidyRelease(doc); }
};
using DocHolder = std::unique_ptr<std::remove_pointer_t<TidyDoc>, DocDeleter>;

struct BufferHolder {
    TidyBuffer buffer;
    BufferHolder() { tidyBufInit(&buffer); }
    ~BufferHolder() { tidyBufFree(&buffer); }
    BufferHolder(const BufferHolder&) = delete;
    BufferHolder& operator=(const BufferHolder&) = delete;
};

bool kindOf(TidyReportLevel level, Problem::Kind& kind) {
    switch (level) {
    case TidyInfo:
        kind = Problem::Kind::Information;
        return true;
    case TidyWarning:
    case TidyConfig:
    case TidyAccess:
        kind = Problem::Kind::Warning;
        return true;
    case TidyError:
    case TidyBadDocument:
    case TidyFatal:
        kind = Problem::Kind::Error;
        return true;
    default:
        // The summaries and footnotes the library adds say nothing about a place.
        return false;
    }
}

Bool TIDY_CALL collect(TidyMessage message) {
    auto* check = static_cast<PageCheck*>(tidyGetAppData(tidyGetMessageDoc(message)));
    Problem::Kind kind;
    if (!kindOf(tidyGetMessageLevel(message), kind))
        return no;
    if (kind == Problem::Kind::Error)
        ++check->errors;
    else if (kind == Problem::Kind::Warning)
        ++check->warnings;
    if (check->problems.size() < PageCheck::maxProblems) {
        // A message about the page as a whole has no place of its own: its start.
        check->problems.append({kind, std::max(tidyGetMessageLine(message), 1),
                                std::max(tidyGetMessageColumn(message), 1),
                                QString::fromUtf8(tidyGetMessage(message))});
    }
    return no; // nothing of the library's own output
}

// A document set up for the HTML5 rules, reporting to `check`. The library counts a tab to the
// next multiple of its tab size, as the editor does with its tab stops, and reads the text as
// UTF-8 with CR LF, LF and CR ending lines, so its lines and columns are the editor's.
DocHolder makeDoc(PageCheck& check) {
    DocHolder doc(tidyCreate());
    TidyDoc d = doc.get();
    tidySetAppData(d, &check);
    tidySetMessageCallback(d, collect);
    tidyOptSetValue(d, TidyInCharEncoding, "utf8");
    tidyOptSetValue(d, TidyOutCharEncoding, "utf8");
    tidyOptSetValue(d, TidyDoctype, "html5");
    tidyOptSetInt(d, TidyTabSize, TextControl::tabColumns);
    tidyOptSetBool(d, TidyShowWarnings, yes);
    tidyOptSetBool(d, TidyShowInfo, yes);
    tidyOptSetInt(d, TidyShowErrors, 1000000000);
    tidyOptSetBool(d, TidyQuiet, yes);
    tidyOptSetBool(d, TidyForceOutput, no);
    return doc;
}

// The text with every line end as LF. The library counts lines the same for CR LF, LF and a
// lone CR, but after a lone CR it takes the next character back unread, and a tab read that way
// counts one column instead of reaching the next tab stop.
QByteArray withLfLineEnds(QByteArrayView text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r') {
            out.append(c);
            continue;
        }
        out.append('\n');
        if (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    return out;
}

void parse(TidyDoc doc, QByteArrayView text) {
    const QByteArray lf = text.contains('\r') ? withLfLineEnds(text) : QByteArray();
    const QByteArrayView utf8 = lf.isNull() ? text : QByteArrayView(lf);
    // A buffer with its length rather than a C string: a NUL byte does not end the page.
    TidyBuffer input;
    tidyBufInit(&input);
    tidyBufAttach(&input, reinterpret_cast<byte*>(const_cast<char*>(utf8.data())),
                  static_cast<uint>(utf8.size()));
    tidyParseBuffer(doc, &input);
    tidyBufDetach(&input);
}

} // namespace

PageCheck checkPage(QByteArrayView utf8) {
    PageCheck check;
    const DocHolder doc = makeDoc(check);
    parse(doc.get(), utf8);
    return check;
}

TidiedPage tidyPage(QByteArrayView utf8) {
    TidiedPage tidied;
    tidied.check = checkPage(utf8);
    if (tidied.check.errors > 0)
        return tidied;
    // A second pass for the page itself, which keeps tabs as they are (in a <pre> they are
    // part of the text); the first counted them to the tab stops for the problems' places.
    PageCheck again;
    const DocHolder doc = makeDoc(again);
    TidyDoc d = doc.get();
    tidyOptSetBool(d, TidyKeepTabs, yes);
    // Indented where it changes nothing the page shows: not inside a title, a heading or a
    // paragraph of text alone.
    tidyOptSetValue(d, TidyIndentContent, "auto");
    tidyOptSetInt(d, TidyIndentSpaces, 2);
    tidyOptSetInt(d, TidyWrapLen, 0);
    tidyOptSetBool(d, TidyMark, no);
    tidyOptSetBool(d, TidyPreserveEntities, yes);
    tidyOptSetValue(d, TidyNewline, "LF");
    parse(d, utf8);
    if (again.errors > 0 || tidyCleanAndRepair(d) < 0 || again.errors > 0) {
        tidied.check.errors = std::max(again.errors, 1);
        return tidied;
    }
    BufferHolder output;
    if (tidySaveBuffer(d, &output.buffer) < 0) {
        tidied.check.errors = 1;
        return tidied;
    }
    tidied.text = QByteArray(reinterpret_cast<const char*>(output.buffer.bp),
                             static_cast<qsizetype>(output.buffer.size));
    if (tidied.text.endsWith('\n'))
        tidied.text.chop(1);
    return tidied;
}

// The module's one entry point: the checking process finds it by name (pageCheckerEntry).
extern "C" __attribute__((visibility("default"))) const PageChecker* tagsmith_page_checker() {
    static const PageChecker checker{checkPage, tidyPage};
    return &checker;
}

// Checked against the declaration the checking process uses, so the two cannot drift apart.
static_assert(std::is_same_v<decltype(&tagsmith_page_checker), PageCheckerEntry>);
