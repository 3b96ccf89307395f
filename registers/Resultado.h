#pragma once

#include <QString>
#include <optional>
#include <utility>

// What a records operation answers: its value, or the reason it could not run. A records module
// never shows a message box; the form looks at the outcome and chooses the text the user sees.
// A question the database could not answer ("does this CIF exist?") is a failure, never a "no".
struct Hecho
{
};

template <class T = Hecho>
class Resultado
{
public:
    Resultado(T valor)
        : m_valor(std::move(valor))
    {
    }

    static Resultado fallo(QString error)
    {
        Resultado r;
        r.m_error = std::move(error);
        return r;
    }

    bool ok() const { return m_valor.has_value(); }
    explicit operator bool() const { return ok(); }
    const T &valor() const { return *m_valor; }
    T &valor() { return *m_valor; }
    const T &operator*() const { return *m_valor; }
    T &operator*() { return *m_valor; }
    const T *operator->() const { return &*m_valor; }
    T *operator->() { return &*m_valor; }
    // The value, or `otro` when the operation failed.
    T valor_o(T otro) const { return m_valor ? *m_valor : std::move(otro); }
    // The reason of a failure; empty when the operation ran.
    const QString &error() const { return m_error; }

private:
    Resultado() = default;

    std::optional<T> m_valor;
    QString m_error;
};

// A check that asks the database whether something exists: "yes", "no", or the failure.
using Existencia = Resultado<bool>;
