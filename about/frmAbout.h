#pragma once

#include <QDialog>
#include <QRect>

class LinkLabel;
class QLabel;
class QPushButton;

// The about box: version, notice, the maker's links (those it has) and the
// text credits.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* lblVersion = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;
    LinkLabel* Label2 = nullptr;
    LinkLabel* Label3 = nullptr;
    LinkLabel* Label4 = nullptr;
    LinkLabel* lblCredits = nullptr;
    QLabel* lblRecitation = nullptr;

    // "Version " and the program's version, as the box shows it.
    static QString versionText();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Load();
    // Gives every text the room it needs and the box the size that holds
    // them.
    void fitTexts();
    // A rectangle of the box's design, enlarged with the font.
    QRect scaled(const QRect& design) const;
    // A link label at `design`, left out while its address is empty.
    LinkLabel* link(const QString& address, const QRect& design);

    double scale_ = 1.0;
};
