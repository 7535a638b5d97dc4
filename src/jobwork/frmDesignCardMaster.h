#pragma once

#include "common/LineColumns.h"
#include "common/Lookup.h"
#include "common/MasterFormHost.h"
#include "common/MasterFormProtocol.h"
#include "jobwork/DesignCard.h"

#include <QWidget>

class FlexGrid;
class GridEntryEditor;
class PhotoFrame;
class QLineEdit;

// Design cards: the program cards a design is made of, each line with the program's photo, the
// amounts and their totals, and a photo of the design kept in Designs; the card's print.
class frmDesignCardMaster : public QWidget, public MasterFormHost {
    Q_OBJECT
public:
    frmDesignCardMaster();

    enum Column { ColRowNo = 0, ColProgramNo, ColStitches, ColCut, ColRate, ColAmount, ColDesign, ColPath };
    // The line grid's columns: the row number, a card line's cells and the line's picture.
    static const LineTable<DesignCard::Line>& LineGrid();

    QLineEdit* txtSrNo;
    QLineEdit* txtDesignNo;
    QLineEdit* txtRemarks;
    QLineEdit* txtLocation; // the shown photo's path
    QLineEdit* txtImageNo; // the stored photo's name of the card on show
    PhotoFrame* Photo;
    FlexGrid* MSHFlexGrid1;
    QLineEdit* txtGridTextBox;
    QLineEdit* txtStitches;
    QLineEdit* txtCost;

    MasterFormProtocol& Protocol() { return *protocol_; }
    GridEntryEditor& Lines() { return *lines_; }
    DesignCard Document() const;

    // The lookup's program card into the current line, its photo drawn in the line.
    void ProgramChosen(const Lookup::Choice& choice);
    // Heading row 500 twips, every line 2000.
    void ResizeRow();
    void CardPrint();
    void ShowFullPicture();

    // MasterFormHost
    std::vector<Value> ReadKeys() override;
    const DocumentStamp* ShownStamp() const override { return &shown_; }
    void ClearForNew() override;
    void ShowRecord(const Value& key) override;
    QString KeyBoxText() const override;
    void SetKeyBox(const Value& key) override;
    QStringList CheckRules() override;
    Value WriteNew(const Database& db) override;
    void WriteUpdate(const Database& db, const Value& key) override;
    void WriteDelete(const Database& db, const Value& key) override;
    void WriteFailed() override;
    void AfterSave() override;
    void AfterUpdate() override;
    QWidget* FirstField() override;

private:
    QString Cell(int row, int column) const;
    // The program photo named in the line drawn into its "Design" cell; none when the name is
    // empty or its file is missing.
    void ShowLinePicture(int row);
    // Before a write: the photo stored and the names the card gets.
    void PhotoToRow();

    MasterFormProtocol* protocol_ = nullptr;
    GridEntryEditor* lines_ = nullptr;
    QString imageNoBefore_;
    QString locationBefore_;
    bool photoToRow_ = false;
    // The shown card's stored rows, as loaded or last written.
    DocumentStamp shown_;
};
