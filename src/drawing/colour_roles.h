// The course's colour roles: which colour each kind of line of a mechanism and its plans takes,
// as a colour index of the canvas's palette and as its red, green and blue. The program's state
// drawing paints by the index, the companion's pictures by the components.
#pragma once

namespace colour_role {

struct Role {
    int index;  // into the palette of drawing/colour_codes
    int red, green, blue;
};

inline constexpr Role kLink{0, 0, 0, 0};              // links, frames, text
inline constexpr Role kThin{7, 128, 128, 128};        // the other positions, construction lines
inline constexpr Role kA{9, 255, 0, 0};               // the crank pin's velocity and acceleration
inline constexpr Role kB{1, 128, 0, 0};               // B's velocity and acceleration
inline constexpr Role kRelative{3, 128, 128, 0};      // relative velocity, tangential components
inline constexpr Role kNormalA{2, 0, 128, 0};         // normal component of B about A
inline constexpr Role kNormalC{5, 128, 0, 128};       // normal component of B about C
inline constexpr Role kPoint{4, 0, 0, 128};           // points of interest
inline constexpr Role kTrajectory{6, 0, 128, 128};    // trajectories

// Every role, for the checks that palette and components agree.
inline constexpr Role kAll[] = {kLink, kThin, kA, kB, kRelative, kNormalA, kNormalC, kPoint,
                                kTrajectory};

}  // namespace colour_role
