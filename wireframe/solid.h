// The one solid the program shows: a square frustum, held as eight vertices in
// a program-wide store, and the 12-degree step that turns it.
#pragma once

namespace Wireframe {

inline constexpr int VertexCount = 8;

// Three separate coordinate arrays, all 0.0 until SetInitialPose runs.
extern double VertexX[VertexCount];
extern double VertexY[VertexCount];
extern double VertexZ[VertexCount];

// Writes the initial pose into every entry of the store.
void SetInitialPose();

// Turns all eight vertices by one step about the axis through (0, 0, 2)
// parallel to (1, 1, 1).
void RotateSolid();

} // namespace Wireframe
