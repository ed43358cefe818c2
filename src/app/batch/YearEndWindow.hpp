#pragma once

#include "app/AppContext.hpp"
#include "engine/payroll/year_end.hpp"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include <map>
#include <optional>
#include <vector>

namespace kalvino::app {

// "Year end…" of the batch window: the tax certificates (IRP5/IT3(a)) and the reconciliation of
// a tax year's monthly payroll files, computed as kalvino-calc year-end computes them. The clerk
// gives the employer's details, the employees file and the folder of month files (the months read
// from the files' names, shown to confirm); the certificates stand in a table, the reconciliation
// under it with what does not balance marked; a certificate or the reconciliation is previewed or
// printed, and the e@syFile import file saved.
class YearEndWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmYearEnd";
    explicit YearEndWindow(AppContext& context, QWidget* parent = nullptr);

    // Fills the employer's fields from an employer file; false when it cannot be read.
    bool loadEmployer(const QString& file);
    // Lists the month files of a folder with the month each name gives.
    void chooseFolder(const QString& folder);
    // Computes the certificates and the reconciliation; false when they cannot be (the clerk has
    // been told why).
    bool compute();
    // Previews or prints the certificate of the table's current row, or the reconciliation.
    bool printCertificate();
    bool printReconciliation();
    // Writes the import file when every certificate has what it needs; otherwise names what is
    // missing and writes nothing.
    bool saveImportFile(const QString& path);

    const std::optional<YearEnd>& yearEnd() const { return year_; }
    EmployerDetails employer() const;

    QLineEdit* txtTradingName;
    QLineEdit* txtPayeReference;
    QLineEdit* txtSdlReference;
    QLineEdit* txtUifReference;
    QLineEdit* txtContactName;
    QLineEdit* txtContactPhone;
    QLineEdit* txtContactEmail;
    QPlainTextEdit* txtAddress;
    QLineEdit* txtPostalCode;
    QPushButton* cmdLoadEmployer;
    QLineEdit* txtEmployees;
    QPushButton* cmdChooseEmployees;
    QLineEdit* txtFolder;
    QPushButton* cmdChooseFolder;
    QCheckBox* chkInterim;
    QTableWidget* tblMonths;
    QPushButton* cmdCompute;
    QTableWidget* tblCertificates;
    QLabel* lblReconciliation;
    QPushButton* cmdPrintCertificate;
    QPushButton* cmdPrintReconciliation;
    QPushButton* cmdSaveImport;
    QPushButton* cmdClose;

private:
    void tell(const QString& text);
    void showYearEnd(const QStringList& notes);

    AppContext& context_;
    std::map<int, QString> files_; // month -> file
    std::vector<MonthPay> months_;
    std::optional<YearEnd> year_;
    EmployerDetails computedFor_;
};

} // namespace kalvino::app
