// The student's own mechanism: its dimensions, motion and positions, and the checks of each value.
#pragma once

#include <string>
#include <vector>

namespace coursework {

enum class MechanismKind { FourBar, SliderCrank };

// Where B lies when looking from A towards C.
enum class Assembly { Left, Right };

// Where position 0 is: an extreme position of the output link or a given crank angle.
enum class StartKind { FarExtreme, NearExtreme, CrankAngle };

// A point of interest fixed on a moving link: link 2 is AB (measured from A), link 3 is BC
// (measured from C); along and aside are fractions of the link's length, aside to the left of
// the direction from the first joint.
struct LinkPoint {
    std::string name;
    int link = 2;
    double along = 0.5;
    double aside = 0;
};

// Lengths in metres, the pivot C in metres from O, the offset e of the slider's guide y = -e.
struct MechanismInput {
    MechanismKind kind = MechanismKind::FourBar;
    double crank = 0.1;    // OA
    double coupler = 0.4;  // AB: the coupler of the four-bar or the rod of the slider-crank
    double rocker = 0.3;   // BC
    double pivotX = 0.5;
    double pivotY = 0;
    Assembly assembly = Assembly::Left;
    double offset = 0;
    double rpm = 60;
    bool clockwise = false;
    int positions = 12;
    StartKind start = StartKind::FarExtreme;
    double startAngleDeg = 0;
    std::vector<LinkPoint> points;
};

// The default points of interest: the middles S2 of AB and, for the four-bar, S3 of BC.
std::vector<LinkPoint> DefaultPoints(MechanismKind kind);

// The value a problem is about, so that a window can show it next to that value's field.
enum class InputField { Crank, Coupler, Rocker, Pivot, Offset, Rpm, Positions, StartAngle, Points };

struct InputProblem {
    InputField field;
    std::string message;  // Russian, UTF-8
};

// The ranges in which the analysis gives exact numbers: each length, the distance OC and |e| in
// metres; the crank's speed in revolutions a minute; a point's along
// and aside in lengths of its link; the start angle in degrees.
inline constexpr double kShortestLength = 1e-9, kLongestLength = 1e9;
inline constexpr double kSlowestRpm = 1e-6, kFastestRpm = 1e6;
inline constexpr double kFarthestPoint = 100;
inline constexpr double kLargestStartAngle = 360;

// Every problem of the input; empty when the mechanism can be computed at every position.
std::vector<InputProblem> CheckInput(const MechanismInput& input);

// A number as the messages show it: up to 6 significant digits with a decimal comma.
std::string FormatNumberRu(double value);

}  // namespace coursework
