#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QWidget;

// An amount box worked out from factor boxes (a line's quantity and rate, a tax's percent and
// its base). A figure put into a factor counts as typed, whatever road it came by (typed, an
// item's or party's rate proposed, a line shown and then changed, another amount worked out): the
// amount follows every change of a factor at once, and again when a factor's editing is finished,
// then with the message of a figure `work` refuses (under `title`; none where the window's own
// step of the box tells it). A refused figure leaves no
// amount of earlier figures behind; `work` giving nothing leaves the amount as it stands (a tax
// typed where no percent is set). An amount typed stands until a factor changes (passing through a
// factor changes nothing); a stored amount shown stands (ShowingStored), and one that is not the
// figure its stored factors work out was typed: it stands as a typed one does. A window declares each
// relation once; its amount box carries it (findChildren finds every one).
class AmountRelation : public QObject {
    Q_OBJECT
public:
    AmountRelation(QLineEdit* amount, std::vector<QLineEdit*> factors,
        std::function<std::optional<QString>()> work, QString title);
    QLineEdit* Amount() const { return amount_; }
    const std::vector<QLineEdit*>& Factors() const { return factors_; }
    // The amount worked out from the factors as they stand now; refused figures leave it empty
    // and, told, show their message.
    void Follow(bool told = false);
    // An amount the user typed over what the relation worked out stands until one of the `own`
    // factors changes (a tax's percent): the others (its base) move only an amount the program
    // worked out. Without, every factor is the amount's own.
    void KeepTypedUntil(std::vector<QLineEdit*> own);
    // The amount holds a figure the user typed that stands: none of its own factors changed since.
    bool TypedStands() const;
    // The factors whose change works out again an amount typed (all of them without
    // KeepTypedUntil).
    const std::vector<QLineEdit*>& Own() const;

private:
    QLineEdit* amount_;
    std::vector<QLineEdit*> factors_;
    std::function<std::optional<QString>()> work_;
    QString title_;
    // A stored amount shown: once the document stands whole, one other than its factors work out
    // was typed over them, and stands as typed.
    void StoredShown();

    std::vector<QLineEdit*> own_;
    bool typed_ = false;
    bool storedShown_ = false; // a stored amount was shown and the document is not yet whole
    QString typedFigure_; // the amount as the user typed it
    QStringList ownAtTyping_; // the own factors then
};
AmountRelation* AmountFollows(QLineEdit* amount, std::vector<QLineEdit*> factors,
    std::function<std::optional<QString>()> work, const QString& title);
// Ends every amount relation of a window; its destructor calls it first. Taking the window apart
// hides it, and the box that had the keys then finishes its editing: no amount may be worked out
// then by code of a window no longer whole.
void EndAmountRelations(QWidget* form);
