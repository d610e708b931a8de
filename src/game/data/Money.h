#pragma once

namespace fr
{

// Arithmetic on the player's balance. The balance is a 32-bit saved value: it stops at the
// largest value it can hold and never goes below zero, whatever is paid in or out.
namespace Money
{

// balance + amount, kept within 0 ... INT_MAX. A negative amount takes money away.
int Add(int balance, int amount);
// balance - price, never below zero (a purchase the balance cannot cover leaves nothing).
int Spend(int balance, int price);

} // namespace Money

} // namespace fr
