#include "frmAbout.h"
#include "LinkLabel.h"
#include "MiravelVersion.h"

#include <QApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>

class TestAbout : public QObject {
    Q_OBJECT

private slots:
    // The label is built from the three numbers; the generated text form
    // must say the same, so neither can drift from the project's version.
    void showsTheProjectVersion() {
        frmAbout about;
        const QString expected = QStringLiteral("Version ") + QLatin1String(kMiravelVersion);
        QCOMPARE(frmAbout::versionText(), expected);
        QCOMPARE(about.lblVersion->text(), expected);
    }

    // Every text of the box stands inside its label and the label inside
    // the box, at the usual font and at one and a half times its size.
    void everyTextFits_data() {
        QTest::addColumn<double>("fontScale");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("150 %") << 1.5;
    }

    void everyTextFits() {
        QFETCH(double, fontScale);
        const QFont usual = QApplication::font();
        const auto restore = qScopeGuard([&] { QApplication::setFont(usual); });
        QFont larger = usual;
        larger.setPointSizeF(usual.pointSizeF() * fontScale);
        QApplication::setFont(larger);

        frmAbout about;
        about.setAttribute(Qt::WA_DeleteOnClose, false);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QStringList faults;
        for (const QLabel* label : about.findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            const QFontMetrics metrics(label->font());
            const QRect room = label->contentsRect();
            const QSize needed =
                label->wordWrap()
                    ? QSize(room.width(), label->heightForWidth(room.width()))
                    : QSize(metrics.horizontalAdvance(label->text()), metrics.height());
            if (needed.width() > room.width() || needed.height() > room.height())
                faults << QStringLiteral("%1 needs %2x%3 in %4x%5")
                              .arg(label->text())
                              .arg(needed.width())
                              .arg(needed.height())
                              .arg(room.width())
                              .arg(room.height());
        }
        for (const QWidget* child : about.findChildren<QWidget*>()) {
            if (child->isVisible() && !about.rect().contains(child->geometry()))
                faults << child->metaObject()->className() + QStringLiteral(" out of the box");
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
    }

    // A link leads somewhere real: none stands for a site the project does
    // not have.
    void noPlaceholderLinks() {
        frmAbout about;
        for (const LinkLabel* link : about.findChildren<LinkLabel*>()) {
            if (link->isHidden())
                continue;
            QVERIFY2(!link->target().isEmpty(), qPrintable(link->text()));
            QVERIFY2(!link->target().contains(QLatin1String("example")),
                     qPrintable(link->target()));
        }
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
