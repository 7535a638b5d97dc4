#pragma once

#include "platform/Database.h"

#include <QComboBox>
#include <QString>
#include <QStringList>
#include <vector>

class QStringListModel;

// The data-bound combo box: a box to type in over a list taken from one column of a query's
// rows. The typed text is what the windows read; a text that matches no entry of the list may
// be refused when the box is left.
class DataCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DataCombo(QWidget* parent = nullptr);

    // The list from the first column of the rows, in their order; a query without rows leaves
    // the list empty (unbound). The text typed so far stays.
    void SetRowSource(const Database& db, const QString& sql, const std::vector<Value>& params = {});
    void SetList(const QStringList& entries);
    QStringList List() const;

    QString Text() const { return currentText(); }
    void SetText(const QString& text);

    // True when the text is an entry of the list (without regard to case) or empty.
    bool MatchedWithList() const;

    // Leaving the box by the keyboard or the mouse with a text outside the list shows the
    // message (information icon, that title) and puts the focus back; an empty text may leave.
    void SetLeaveCheck(const QString& message, const QString& title);
    // The same check when a button acts on the box without leaving it: false after the message,
    // the focus back in the box.
    bool CheckMatched();

Q_SIGNALS:
    // The box was left by the keyboard or the mouse with a text of its list, or empty.
    void Left();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    QStringListModel* list_;
    QString leaveMessage_;
    QString leaveTitle_;
    bool checking_ = false;
};
