#pragma once
// The sibling programs of the suite that menu buttons hand a task to. The
// system knows each only by its role: a program file name in the sibling
// program folder, started without arguments and not waited for.
#include <span>
#include <string>

namespace shell {

enum class Role {
    None,
    // Employee menu
    PayrollImport,
    MaritimePayrollImport,
    ProvisionalPayrollImport,
    ProvisionalMaritimePayrollImport,
    EmployeeCheckListing,
    EmployeeCertificateList,
    ArrearsEntry,
    TaxAssistanceEntry,
    TfrEntry,
    CoCoCoEntry,
    AnnotationsEntry,
    // Self-employed menu
    AccountingImport,
    SelfEmployedTaxDataEntry,
    SelfEmployedCertificateList,
    SelfEmployedCheckListing,
    // 770 menu
    DeclarationIndex,
    DeclarationDelete,
    SxEntry,
    StSvWithholdingEntry,
    DeclarationLock,
    Telematic770,
    TelematicCheck,
    SubstituteList,
    // 770 frontespizio page
    PreviousYearCredits,
};

struct SiblingProgram {
    Role role;
    const char* fileName;  // in the sibling program folder
    // The 770 side looks in the folder of the fixed year 2024, the CU side in
    // the folder of the year text.
    bool fixedYear;
    const char* description;  // what the program does, in Italian
};

// Every role with its program file, in the order of the menus.
std::span<const SiblingProgram> siblingPrograms();
const SiblingProgram* siblingProgram(Role role);

// The program's folder of the year text (or of 2024) & "\" & file name; empty
// for Role::None.
std::string siblingProgramPath(Role role);

// Starts the program of a role; when it is missing or not executable the user
// is told and the caller goes on. True when the start was asked for.
bool startSiblingProgram(Role role);

}  // namespace shell
