// A drawing surface that remembers every call made on it, in order.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "wireframe/drawing.h"

namespace Testing {

// The printing operator below uses these values as indexes into its table of names, so a new call
// must be added at the same place in both.
enum class Call { Width, Height, EraseAll, MovePen, DrawLineTo };

// X and Y stay 0 for calls without coordinates, so comparing two operations of that kind comes
// down to comparing Kind.
struct Operation {
    Call Kind;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const Operation&, const Operation&) = default;
};

// Lets a failed comparison print the calls by name instead of as raw bytes.
inline std::ostream& operator<<(std::ostream& Out, const Operation& Op)
{
    static const char* const Names[] = {"Width", "Height", "EraseAll", "MovePen", "DrawLineTo"};
    Out << Names[static_cast<int>(Op.Kind)];
    if (Op.Kind == Call::MovePen || Op.Kind == Call::DrawLineTo) Out << '(' << Op.X << ", " << Op.Y << ')';
    return Out;
}

class RecordingSurface : public Wireframe::DrawingSurface {
  public:
    RecordingSurface(std::int32_t W, std::int32_t H) : FWidth(W), FHeight(H) {}

    // The comma operator logs the read first and then yields the width, so size reads appear in
    // Log in their place among the drawing calls.
    std::int32_t Width() const override { return Record({Call::Width}), FWidth; }
    std::int32_t Height() const override { return Record({Call::Height}), FHeight; }
    void EraseAll() override { Record({Call::EraseAll}); }
    void MovePen(std::int32_t X, std::int32_t Y) override { Record({Call::MovePen, X, Y}); }
    void DrawLineTo(std::int32_t X, std::int32_t Y) override { Record({Call::DrawLineTo, X, Y}); }

    // Only the pen operations, without the size reads.
    std::vector<Operation> PenOperations() const
    {
        std::vector<Operation> Pen;
        for (const Operation& Op : Log)
            if (Op.Kind == Call::MovePen || Op.Kind == Call::DrawLineTo) Pen.push_back(Op);
        return Pen;
    }

    // Mutable because Width() and Height() are const and still have to be logged.
    mutable std::vector<Operation> Log;

  private:
    void Record(Operation Op) const { Log.push_back(Op); }
    std::int32_t FWidth;
    std::int32_t FHeight;
};

} // namespace Testing
