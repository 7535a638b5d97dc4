#include "masters/frmStyleMaster.h"

#include "common/BoxKeys.h"
#include "common/NumberText.h"
#include "platform/Rounding.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// A rate as stored: shown as the number it is (not formatted until the box is left), read as
// a number, 0 for a new entry.
FieldBinding RateField(const char* column, QLineEdit* box)
{
    FieldBinding f { QString::fromLatin1(column), box, FieldBinding::Kind::Custom };
    f.Reader = [box]() -> std::optional<Value> { return Value(LeadingReal(box->text())); };
    f.Writer = [box](const Value& v) { box->setText(v.IsNull() ? QString() : v.ToText()); };
    f.Clearer = [box] { box->setText(QStringLiteral("0")); };
    return f;
}

} // namespace

frmStyleMaster::frmStyleMaster()
    : CodeNameMasterForm(CodeNameMasters::JobTypes())
    , txtJobRate(new QLineEdit(this))
    , txtEmployeeRate(new QLineEdit(this))
{
    txtJobRate->setObjectName(QStringLiteral("txtJobRate"));
    txtEmployeeRate->setObjectName(QStringLiteral("txtEmployeeRate"));
    int row = 2;
    for (auto [caption, box] :
        { std::pair { "Jobwork Rate :", txtJobRate }, std::pair { "Employee Rate :", txtEmployeeRate } }) {
        // Named by its caption in the refusal of a rate below 0.
        box->setAccessibleName(QString::fromLatin1(caption));
        MakeRateBox(box, 2);
        box->setAlignment(Qt::AlignRight);
        box->setMaximumWidth(90);
        fields->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        fields->addWidget(box, row, 1);
        ++row;
    }
    Build({ RateField("JobRate", txtJobRate), RateField("EmployeeRate", txtEmployeeRate) });
}
