#include "db/ConfigSettings.h"

#include "platform/Settings.h"

void LoadChallanBillNoSetting(CompanyContext& company)
{
    const QString key = QStringLiteral("CHALLAN_BILLNO_SAME");
    QString& setting = company.ChallanBillNoSame;
    setting = Settings::Value(key);
    if (!setting.isEmpty())
        return;
    // A file that cannot be written still leaves "YES" for this run.
    Settings::Write(key, QStringLiteral("YES"));
    setting = QStringLiteral("YES");
}
