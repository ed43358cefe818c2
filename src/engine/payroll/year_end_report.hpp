#pragma once

#include "engine/payroll/year_end.hpp"
#include "engine/report/feed_tables.hpp"
#include "engine/report/report_record.hpp"

namespace kalvino {

// The printed tax certificate of one employee and the printed reconciliation, laid out by
// templates like every report (never kept in the report-feed file).
inline constexpr const char* kCertificateReportFile = "TaxCert.rpt";
inline constexpr const char* kReconciliationReportFile = "Recon.rpt";

// The source codes a printed certificate may show, in its order.
inline constexpr int kPrintedCodes[] = {3601, 3605, 3606, 3701, 4001, 4005, 4006,
                                        4497, 4101, 4102, 4141, 4142, 4149};

const FeedTable& certificateTable();
const FeedTable& reconciliationTable();

ReportRecord certificateRecord(const EmployerDetails& employer, const Certificate& certificate,
                               ReportLanguage language);
// `months` as computeYearEnd took them.
ReportRecord reconciliationRecord(const EmployerDetails& employer, const YearEnd& year,
                                  const std::vector<MonthPay>& months, ReportLanguage language);

} // namespace kalvino
