#pragma once

// How long a test waits at most for a window to be shown or to become active: what a machine busy
// with other builds can take to bring a window up. Only a bound: the wait ends as soon as the
// window is there, and a window that never comes still fails the test.
namespace EsperaVentana {
constexpr int ms = 120000;
}
