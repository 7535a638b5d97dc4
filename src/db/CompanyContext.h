#pragma once

#include "db/CompanyRights.h"

#include <QDate>
#include <QString>

#include <optional>

// The values of the open company, set when it is opened and read by every window until it is
// closed.
struct CompanyContext {
    QString CompanyFolderName;
    QDate CompanyFromDate;
    QDate CompanyToDate;
    QString CurrentCompanyType;
    QString CurrentProfileType;
    std::optional<CompanyRights::Level> AccessRight; // none while no password matched

    QString CurrentCompanyAdd1;
    QString CurrentCompanyAdd2;
    QString CurrentCompanyCity;
    QString CurrentCompanyPhone;
    QString CurrentBusinessType;

    QString CompanyGSTNo;
    QDate CompanyGSTDated;
    QString CompanyCSTNo;
    QDate CompanyCSTDated;
    QString CompanyPANNo;
    QString CompanyTDSNo;
    QString CompanyTerms;

    QString CompanySaleQtyUnit;
    QString CompanySaleRateUnit;
    QString CompanySalePiecesUnit;
    QString CompanyRateFrom; // "ItemMaster" or "AccItemRateMaster"
    QString CompanyItemWiseSaleDiscount; // "YES"/"NO"
    QString CompanySaleExcSTDisOnPer; // "YES"/"NO"

    // From config.ini when the main window loads: any value but "NO" gives a bill made in
    // another company the dispatch's challan number.
    QString ChallanBillNoSame;

    bool IsOpen() const { return !CompanyFolderName.isEmpty(); }
    bool IsReadOnly() const { return AccessRight == CompanyRights::Level::Read; }
};
