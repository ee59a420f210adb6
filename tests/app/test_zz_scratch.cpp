/*
 * Times the editor on a text of about twenty million characters: it loads the text, lets pending
 * events run, moves the caret to the end and then to the middle, and types 20 keys at each place.
 * The environment variables turn off wrapping or the line character index, or keep the window
 * hidden.
 */
#include "test_window.h"
#include <QElapsedTimer>
#include <QTest>
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestWindow w;
    if (qEnvironmentVariableIsSet("NOWRAP")) w.text1()->setWrapMode(QsciScintilla::WrapNone);
    if (qEnvironmentVariableIsSet("NOINDEX")) w.text1()->SendScintilla(QsciScintillaBase::SCI_RELEASELINECHARACTERINDEX, 2UL);
    if (qEnvironmentVariableIsSet("NOSHOW")) {} else w.window.show();
    QString para = "<p>Some <a href=\"http://example.com/page\">link text</a> and more words here.</p>\r\n";
    QString big; big.reserve(20'000'000);
    while (big.size() < 20'000'000) big += para;
    QElapsedTimer t; t.start();
    w.doc().writeBack(big, 0);
    qDebug() << "load" << t.elapsed();
    t.restart(); QApplication::processEvents(); qDebug() << "events" << t.elapsed();
    int len = w.doc().length();
    w.doc().setSelStart(len);
    t.restart(); QApplication::processEvents(); qDebug() << "events after caret" << t.elapsed();
    w.text1()->setFocus();
    t.restart();
    for (int i = 0; i < 20; ++i) QTest::keyClick(w.text1(), Qt::Key_X);
    qDebug() << "20 keys end" << t.elapsed();
    w.doc().setSelStart(len / 2);
    t.restart();
    for (int i = 0; i < 20; ++i) QTest::keyClick(w.text1(), Qt::Key_X);
    qDebug() << "20 keys middle" << t.elapsed();
}
