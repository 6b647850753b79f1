// The program's entry: creates the five windows, runs the message loop, reports exceptions.
#pragma once

// Runs the whole program and returns 0. The backend linked into the executable decides whether
// it shows real windows or runs under the headless driver.
int MekvinMain();
