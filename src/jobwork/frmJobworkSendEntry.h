#pragma once

#include "common/EntryFormMembers.h"
#include "common/LineColumns.h"
#include "common/Lookup.h"
#include "jobwork/JobworkSendChallan.h"

#include <QPixmap>
#include <QWidget>

class DatePicker;
class FlexGrid;
class GridEntryEditor;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Challans of goods sent to a job worker, one line per job-work lot, with the picture of the
// item of the line being entered.
class frmJobworkSendEntry : public QWidget, public DocumentFormMembers<JobworkSendChallan> {
    Q_OBJECT
public:
    frmJobworkSendEntry();

    enum Column {
        ColRowNo = 0,
        ColDummy,
        ColLotNo,
        ColItemCode,
        ColItemName,
        ColPics,
        ColJobTypeCode,
        ColJobType,
        ColRate,
        ColRemarks,
    };

    // The line grid's columns: the row number, then the cells of a challan line.
    static const LineTable<JobworkSendChallan::Line>& LineGrid();

    QLineEdit* txtSrNo;
    QLineEdit* txtChallanNo;
    DatePicker* dtChallanDt;
    QLineEdit* txtJobworkCode;
    QLineEdit* txtJobworkName;
    QPushButton* cmdGetJobworkName;
    QRadioButton* optSingleLot;
    QRadioButton* optMultipleLot;
    QCheckBox* chkPrnTakaNo;
    QCheckBox* chkPrnDesignNo;
    QLineEdit* txtTotalPcs;
    QLineEdit* txtRemarks;
    FlexGrid* MSHFlexGrid1;
    QLineEdit* txtGridTextBox;
    QLineEdit* txtTotMtrs;
    QLabel* lblJobRate;
    QLabel* lblEmployeeRate;
    // The item picture: the box, the image in it and "N/A" under it.
    QLabel* pic;
    QLabel* img;
    QLabel* lblNA;
    QLineEdit* txtImageNo;
    QLineEdit* txtLocation;
    QPushButton* cmdInvoice;

    GridEntryEditor& Lines() { return *lines_; }

    // The shared members.
    bool ValidateGrid();
    void GridTotals();
    void ClearGrid();

    // The item's picture (after an item is chosen): "N/A" without one, "Image file not found."
    // when its file is not among the item pictures.
    void FindItemImage(const QString& itemCode);
    bool loadLogo(const QString& path);
    void ClearPic();
    // The full path of the picture on show.
    QString PicturePath() const { return picturePath_; }

    void JobworkChosen(const Lookup::Choice& choice);

    // The keys into the lines, on the current line's lot number.

    void ToTheLines();
    void ItemChosen(const Lookup::Choice& choice);
    void JobTypeChosen(const Lookup::Choice& choice);

    JobworkSendChallan Document() const override;

    // MasterFormHost
    void ClearForNew() override;
    void ShowRecord(const Value& key) override;
    QStringList FailedGuards(const Value& key) override;
    void ButtonsChanged(bool addState) override;
    QWidget* FirstField() override;
    void ShowReports() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString Cell(int row, int column) const;
    // The job worker stays while a receipt names one of the lots on show.
    void JobworkerButtonFollowsLock();
    bool HasUnsavedInput() const override;
    void PrintChallan();

    GridEntryEditor* lines_ = nullptr;
    QPixmap picture_;
    QString picturePath_;
};
