#pragma once

// The framework's own exceptions. A failure inside an engine entry point is reported once
// (CZebEngine::ReportException) and then travels as CZebExceptionExit to the application's
// run loop, which catches every CZebExceptionBase, calls Report and ends the program.
class CZebExceptionBase {
public:
    virtual ~CZebExceptionBase() = default;
    // Nothing to report in either class: the report was shown before the throw.
    virtual void Report() {}
};

// The error has been reported and the program is to end.
class CZebExceptionExit : public CZebExceptionBase {};
