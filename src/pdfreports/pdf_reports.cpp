#include "pdfreports/pdf_reports.hpp"

#include "engine/files/replace_file.hpp"
#include "engine/report/report_index.hpp"
#include "engine/report/templates.hpp"
#include "render/ReportDocument.hpp"

#include <QDate>
#include <QGuiApplication>
#include <cstdio>
#include <stdexcept>

namespace kalvino::records {

struct PdfReports::Impl {
    std::unique_ptr<QGuiApplication> application;
    std::filesystem::path dir;
    std::vector<std::filesystem::path> templates;
    ReportLanguage language;
    const ReportIndexEntry* entry;
    std::string printed;
};

PdfReports::PdfReports(int& argc, char** argv, std::filesystem::path dir, std::filesystem::path dataDir,
                       ReportLanguage language, const ReportIndexEntry& report)
    : impl_(std::make_unique<Impl>()) {
    impl_->entry = &report;
    impl_->language = language;
    impl_->templates = templateDirectories(dataDir);
    render::setImageFolders(impl_->templates);
    findTemplate(impl_->entry->reportFile(language), impl_->templates);

    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir))
        throw std::runtime_error("cannot make the report folder " + dir.string() +
                                 (ec ? ": " + ec.message() : std::string()));
    impl_->dir = std::move(dir);

    // Pages are laid out without a display. Qt's own notes about the session (no runtime
    // folder and the like) are no concern of a batch run; its errors still reach stderr. The
    // desktop program's batch window prints within the program's own application.
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "kalvino-calc: %s\n", qPrintable(message));
        });
        impl_->application = std::make_unique<QGuiApplication>(argc, argv);
    }
    impl_->printed = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
}

PdfReports::~PdfReports() = default;

void PdfReports::write(int line, const PrintedReport& report) {
    const ReportIndexEntry* printed = report.report ? report.report : impl_->entry;
    const char* reportFile = report.reportFile ? report.reportFile : printed->reportFile(impl_->language);
    const std::string html =
        renderReport(reportFile, impl_->templates, report.rowsIn(impl_->language), impl_->printed);
    const QByteArray pdf =
        render::pdfBytes(QString::fromStdString(html),
                         QString::fromUtf8(printed->previewTitle).section(QLatin1Char(' '), 0, 0));
    const std::string_view bytes(pdf.constData(), static_cast<std::size_t>(pdf.size()));
    // A report never replaces a file already in the folder (another run's report of the same line
    // and name): it takes the next free name, "0001-Name-2.pdf", and says so.
    const std::string name = reportFileName(line, report.employee);
    const std::string stem = name.substr(0, name.size() - 4);
    for (int copy = 1; copy <= 999; ++copy) {
        const std::filesystem::path file =
            impl_->dir / (copy == 1 ? name : stem + "-" + std::to_string(copy) + ".pdf");
        if (createNewFile(file, bytes)) {
            if (copy > 1)
                std::fprintf(
                    stderr, "kalvino-calc: line %d: %s was already in the report folder; this report is %s\n",
                    line, name.c_str(), file.filename().c_str());
            return;
        }
    }
    throw std::runtime_error(name + ": the report folder already holds 999 reports of this name");
}

} // namespace kalvino::records
