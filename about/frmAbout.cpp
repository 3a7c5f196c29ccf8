/*
 * Builds the about dialog from labels and links placed at fixed design coordinates, all scaled by
 * how much taller the font's line is than 17 pixels. The constructor sets scale_ first, because
 * every later call to scaled() reads it. fitTexts then widens and heightens the texts and grows
 * the box to hold them, and Form_Load fills in the title and the version. paintEvent draws the
 * white ground, the picture and a grey rule, and the child widgets are shown over them.
 */
#include "frmAbout.h"

#include "AboutLinks.h"
#include "LinkLabel.h"
#include "MiravelVersion.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

// The box is laid out for a line of text 17 pixels high; a larger font
// enlarges the whole box, picture and all, so that every text still fits.
constexpr int kDesignLineHeight = 17;
constexpr QSize kDesignSize(359, 284);

} // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    // The ratio is never below 1, so the box only grows. A 34-pixel line gives 2.0, while a
    // 14-pixel line gives max(1, 0.82) = 1, which keeps the design size.
    scale_ = std::max(1.0, fontMetrics().height() / double(kDesignLineHeight));
    setFixedSize(scaled(QRect(QPoint(0, 0), kDesignSize)).size());

    lblVersion = new QLabel(this);
    // Only the position is set here; the label starts with no size and gets one from adjustSize in
    // Form_Load.
    lblVersion->move(scaled(QRect(136, 130, 0, 0)).topLeft());
    lblVersion->setAttribute(Qt::WA_TranslucentBackground);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setGeometry(scaled(QRect(292, 216, 62, 23)));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::close);

    lblDisclaimer = new QLabel(AboutLinks::kNotice, this);
    lblDisclaimer->setGeometry(scaled(QRect(136, 148, 206, 17)));
    // The texts are set to black because paintEvent fills the box with white whatever the
    // palette's own colours are.
    QPalette black = lblDisclaimer->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    lblDisclaimer->setPalette(black);

    // Each link is created even when its address is empty, only hidden, so Label2 to Label4 are
    // never null when the tab order is set. With the AboutLinks shown, all three addresses are
    // empty.
    Label2 = link(AboutLinks::kNetworkSite, QRect(140, 168, 189, 17));
    Label3 = link(AboutLinks::kWebSite, QRect(140, 182, 181, 17));
    Label4 = link(AboutLinks::kContactPage, QRect(120, 220, 159, 17));

    // Below the buttons, on the white: the credit the Arabic text's licence
    // asks for, linking to its source.
    lblCredits = new LinkLabel(AboutLinks::kCredits, this);
    lblCredits->setTarget(AboutLinks::kCreditsLink);
    lblCredits->setGeometry(scaled(QRect(108, 240, 248, 20)));
    lblCredits->setWordWrap(true);
    QFont small = lblCredits->font();
    // The point size follows scale_ (13 points at scale 2), so the small print grows with the rest
    // of the box.
    small.setPointSizeF(6.5 * scale_);
    small.setUnderline(false);
    lblCredits->setFont(small);
    lblCredits->setToolTip(AboutLinks::kCreditsLink);
    lblRecitation = new QLabel(AboutLinks::kRecitation, this);
    lblRecitation->setGeometry(scaled(QRect(108, 260, 248, 22)));
    lblRecitation->setWordWrap(true);
    lblRecitation->setFont(small);
    lblRecitation->setPalette(black);
    // This must come after the fonts and word wrap are set, since sizeHint and heightForWidth
    // depend on them.
    fitTexts();

    setTabOrder(cmdOK, Label2);
    setTabOrder(Label2, Label3);
    setTabOrder(Label3, Label4);
    setTabOrder(Label4, lblCredits);
    Form_Load();
}

void frmAbout::fitTexts() {
    // A line keeps its place and grows to the right as far as its text
    // needs; the credits take the lines they need and the recitation note
    // follows them.
    for (QLabel* line : {lblDisclaimer, static_cast<QLabel*>(Label2), static_cast<QLabel*>(Label3),
                         static_cast<QLabel*>(Label4)})
        line->resize(std::max(line->width(), line->sizeHint().width()), line->height());
    // With word wrap on, heightForWidth gives the height the text needs at the label's fixed
    // width. Taking the max keeps the design height when the text needs less.
    lblCredits->resize(
        lblCredits->width(),
        std::max(lblCredits->height(), lblCredits->heightForWidth(lblCredits->width())));
    // bottom() is inclusive, so +1 is the first row below the credits. For example, at scale 1,
    // credits that grow from y 240 to 30 pixels high push the recitation note from 260 to 270.
    lblRecitation->move(lblRecitation->x(),
                        std::max(lblRecitation->y(), lblCredits->geometry().bottom() + 1));
    lblRecitation->resize(
        lblRecitation->width(),
        std::max(lblRecitation->height(), lblRecitation->heightForWidth(lblRecitation->width())));
    // The box holds all of it, with the margin its design leaves.
    const int margin = qRound(2 * scale_);
    // The box starts from its scaled design size, so fitting never shrinks it below that.
    QSize size = scaled(QRect(QPoint(0, 0), kDesignSize)).size();
    for (const QWidget* child : findChildren<QWidget*>()) {
        // Hidden children, such as links with empty addresses, do not widen the box.
        if (child->isHidden())
            continue;
        // right() + 1 and bottom() + 1 are the widget's exclusive edges, and the margin is added
        // past them.
        size = size.expandedTo(
            QSize(child->geometry().right() + 1 + margin, child->geometry().bottom() + 1 + margin));
    }
    setFixedSize(size);
}

// Each of x, y, width and height is rounded on its own. At scale 1.5, (292, 216, 62, 23) becomes
// (438, 324, 93, 35).
QRect frmAbout::scaled(const QRect& design) const {
    const auto at = [this](int value) { return qRound(value * scale_); };
    return {at(design.x()), at(design.y()), at(design.width()), at(design.height())};
}

LinkLabel* frmAbout::link(const QString& address, const QRect& design) {
    auto* label = new LinkLabel(address, this);
    label->setGeometry(scaled(design));
    label->setVisible(!address.isEmpty());
    return label;
}

QString frmAbout::versionText() {
    return QStringLiteral("Version %1.%2.%3")
        .arg(kMiravelVersionMajor)
        .arg(kMiravelVersionMinor)
        .arg(kMiravelVersionPatch);
}

void frmAbout::Form_Load() {
    setWindowTitle(QStringLiteral("About ") + QStringLiteral("Miravel"));
    lblVersion->setText(versionText());
    // adjustSize gives the label the size of the text just set.
    lblVersion->adjustSize();
}

void frmAbout::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The whole rectangle is filled first, so any part of a box grown past the picture is still
    // white.
    painter.fillRect(rect(), Qt::white);
    painter.drawPixmap(scaled(QRect(0, 0, 362, 262)), QPixmap(QStringLiteral(":/ui/about.png")));
    painter.setPen(QColor(128, 128, 128));
    // This draws a horizontal line at design y 202, from x 106 to x 362. Both ends are scaled
    // through the top-left corners of zero-size rectangles.
    painter.drawLine(scaled(QRect(106, 202, 256, 0)).topLeft(),
                     scaled(QRect(362, 202, 0, 0)).topLeft());
}
