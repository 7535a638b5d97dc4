#pragma once

#include "jobwork/JobworkEntryReports.h"
#include "lotregister/LotReportWindow.h"

#include <vector>

class DataCombo;
class QGroupBox;
class QRadioButton;

// What the job-work send and receive registers share: the whole year by default, an order, a
// particular with the list of its values, detailed or summary, each register's texts and files
// from its RegisterDef. "&Editing Entry" lists the same choices in the on-line grid, one row per
// line, from which a document opens in its entry.
class JobworkRegisterWindow : public LotReportWindow {
    Q_OBJECT
public:
    QGroupBox *FrameSort, *FrameParticular, *FrameType;
    std::vector<QRadioButton*> SortOptions; // in the order of the register's sortings
    std::vector<QRadioButton*> ParticularOptions;
    DataCombo* dbcCombo1;
    QRadioButton *optDetailed, *optSummary;

    const JobworkEntryReports::RegisterDef& Def() const { return def_; }
    const JobworkEntryReports::RegisterSorting& Sorting() const;
    const JobworkEntryReports::RegisterParticular& ParticularChoice() const;
    QString Value() const;

    // The chosen particular's values into the combo, its text emptied.
    void FillParticularList();
    void Report() override;
    OnLineQuery Lines() const override;

protected:
    explicit JobworkRegisterWindow(const JobworkEntryReports::RegisterDef& def);

private:
    const JobworkEntryReports::RegisterDef& def_;
};
