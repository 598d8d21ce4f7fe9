#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace tavrin {

// Base of the system's own failures. `message()` is the bare message;
// `toString()` is the text form users and logs see.
class TavrinException : public std::exception {
public:
    explicit TavrinException(QString message);

    const QString &message() const noexcept { return message_; }
    virtual QString toString() const = 0;
    const char *what() const noexcept override;

private:
    QString message_;
    mutable QByteArray what_;
};

// The text form of any failure: the system's own as `toString()` gives it,
// any other as its `what()`.
QString exceptionText(const std::exception &error);

// Malformed input text. Text form: "FormatException: <message>", followed by
// " (at offset N)" when the offset of the fault is known.
class FormatException : public TavrinException {
public:
    explicit FormatException(QString message = {}, qsizetype offset = -1);

    qsizetype offset() const noexcept { return offset_; }
    QString toString() const override;

private:
    qsizetype offset_;
};

// An operation called in a state that does not allow it.
// Text form: "Bad state: <message>".
class StateError : public TavrinException {
public:
    explicit StateError(QString message);
    QString toString() const override;
};

// An argument outside what the callee accepts. Text form:
// "Invalid argument(s): <message>", or "Invalid argument (<name>): <message>"
// when the argument's name is given.
class ArgumentError : public TavrinException {
public:
    explicit ArgumentError(QString message, QString name = {});

    const QString &name() const noexcept { return name_; }
    QString toString() const override;

private:
    QString name_;
};

// A wait that did not end in time. Text form: "TimeoutException: <message>".
class TimeoutException : public TavrinException {
public:
    explicit TimeoutException(QString message);
    QString toString() const override;
};

} // namespace tavrin
