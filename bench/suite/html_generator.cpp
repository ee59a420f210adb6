/*
 * Builds a page of HTML from a fixed word list, about the requested size, and returns the same
 * bytes for the same arguments because the generator has a fixed seed. appendBlock picks a block
 * kind and fills its text through appendWords, which sometimes wraps a word in a link, bold or
 * italic tag. generateHtml adds blocks until the body reaches its budget, cuts it back, and then
 * wraps it in a fixed head and tail. When asked to, it also adds marker words along the way.
 */
#include "html_generator.h"

#include <QRandomGenerator>

namespace {

const char* const words[] = {
    "the",     "page",    "editor",   "markup",  "tag",   "quick",     "brown",     "fox",  "jumps",
    "over",    "lazy",    "dog",      "anchor",  "image", "list",      "table",     "café", "naïve",
    "browser", "preview", "document", "heading", "style", "colour",    "paragraph", "link", "of",
    "and",     "a",       "to",       "in",      "with",  "hypertext", "source",    "for",
};
constexpr int wordCount = int(std::size(words));

void appendWords(QByteArray& out, QRandomGenerator& rng, int count) {
    for (int i = 0; i < count; ++i) {
        // Values 0, 1 and 2 each come up 1 time in 40 and give a link, bold or italic word. The
        // other 37 in 40 give a plain word.
        const int pick = rng.bounded(40);
        if (pick == 0) {
            out += "<a href=\"http://www.example.com/pages/";
            out += QByteArray::number(rng.bounded(100000));
            out += ".html\">";
            out += words[rng.bounded(wordCount)];
            out += "</a> ";
        } else if (pick == 1) {
            out += "<b>";
            out += words[rng.bounded(wordCount)];
            out += "</b> ";
        } else if (pick == 2) {
            out += "<i>";
            out += words[rng.bounded(wordCount)];
            out += "</i> ";
        } else {
            out += words[rng.bounded(wordCount)];
            out += ' ';
        }
    }
}

void appendBlock(QByteArray& out, QRandomGenerator& rng) {
    // Of the 20 values, 0–11 give a paragraph, 12–14 a list, 15–16 a table, 17–18 a heading and 19
    // an image.
    const int kind = rng.bounded(20);
    if (kind < 12) {
        out += "<p>";
        appendWords(out, rng, 15 + rng.bounded(90));
        out += "</p>\r\n";
    } else if (kind < 15) {
        out += "<ul>\r\n";
        for (int i = 0, n = 2 + rng.bounded(8); i < n; ++i) {
            out += "<li>";
            appendWords(out, rng, 2 + rng.bounded(10));
            out += "\r\n";
        }
        out += "</ul>\r\n";
    } else if (kind < 17) {
        out += "<table border=1 cellpadding=2>\r\n";
        for (int r = 0, rows = 2 + rng.bounded(5); r < rows; ++r) {
            out += "<tr>";
            for (int c = 0; c < 4; ++c) {
                out += "<td>";
                appendWords(out, rng, 1 + rng.bounded(3));
                out += "</td>";
            }
            out += "</tr>\r\n";
        }
        out += "</table>\r\n";
    } else if (kind < 19) {
        out += "<h2>";
        appendWords(out, rng, 2 + rng.bounded(5));
        out += "</h2>\r\n";
    } else {
        out += "<img src=\"images/picture";
        out += QByteArray::number(rng.bounded(1000));
        out += ".gif\" alt=\"a picture\"><br>\r\n";
    }
}

} // namespace

QByteArray generateHtml(qsizetype size, int markers) {
    QRandomGenerator rng(20261216);
    QByteArray body;
    body.reserve(size + 4096);
    const QByteArray head = "<html>\r\n<head>\r\n<title>A generated page</title>\r\n</head>\r\n"
                            "<body>\r\n";
    const QByteArray tail = "<hr>\r\n<mod></mod>\r\n</body>\r\n</html>";
    // The body gets what is left after the head and tail. This is clamped at zero, so a size
    // smaller than both gives an empty body.
    const qsizetype bodySize = std::max<qsizetype>(0, size - head.size() - tail.size());
    while (body.size() < bodySize)
        appendBlock(body, rng);
    body.truncate(bodySize);
    // Cut at a line end so that no tag or character is broken.
    const qsizetype lastLine = body.lastIndexOf("\r\n");
    if (lastLine >= 0)
        body.truncate(lastLine + 2);

    QByteArray page;
    // Each marker adds the 8 bytes of " OLDWORD".
    page.reserve(head.size() + body.size() + tail.size() + qsizetype(markers) * 8);
    page += head;
    if (markers <= 0) {
        page += body;
    } else {
        // Each marker goes at the first space after its even share of the body.
        qsizetype from = 0;
        for (int i = 0; i < markers; ++i) {
            // For 4 markers in a 1000-byte body, the searches start at bytes 0, 250, 500 and 750.
            // They never start before `from`, so the markers stay in order. The marker goes before
            // the space, so "fox jumps" becomes "fox OLDWORD jumps".
            qsizetype at = body.indexOf(' ', std::max(from, body.size() * i / markers));
            // With no space left, the marker and any later ones go at the end of the body.
            if (at < 0)
                at = body.size();
            page.append(body.constData() + from, at - from);
            page += " OLDWORD";
            from = at;
        }
        page.append(body.constData() + from, body.size() - from);
    }
    page += tail;
    return page;
}
