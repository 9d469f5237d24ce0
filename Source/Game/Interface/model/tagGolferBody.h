#pragma once
// The kernel's description of a golfer's body, held in every golfer's traits.

// Least form: an empty body; lacks the attribute word with the sex it carries,
// the body description the kernel builds a golfer's model from, and the
// kernel's constructors.
class tagGolferBody {};
