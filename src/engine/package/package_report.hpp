#pragma once

#include "engine/package/salary_package.hpp"
#include "engine/report/report_record.hpp"

#include <string>

namespace kalvino {

// The SalPackage record a package window prints: `record` is the window's inputs as the Calculate
// that printing runs first left them (RA allowed, medical deductions, principal members) and
// `result` that Calculate's figures; `taxpayer` is the name typed in the print panel.
// The back windows have no cost-to-company package amount: their record leaves CostToComp out,
// so the stored row keeps what the last forward print wrote there.
ReportRecord salPackageReportRecord(PackageDirection direction, PackagePeriod period,
                                    const SalaryPackage& record, const PackageResult& result,
                                    const std::string& taxpayer);

} // namespace kalvino
