@/*
 * queue.c - ring buffer operations.
 */
#include "queue.h"

/* Empties the queue. */
void queue_init(queue_t *q)
{
    q->head = 0;
    q->tail = 0;
}

/* Adds a value; returns 0 when the queue is full. */
int queue_push(queue_t *q, int value)
{
    int next = QUEUE_NEXT(q->tail);

    if (next == q->head) {
        return 0;
    }
    q->items[q->tail] = value;
    q->tail = next;
    return 1;
}

/* Removes the oldest value; returns 0 when the queue is empty. */
int queue_pop(queue_t *q, int *value)
{
    if (q->head == q->tail)
        return 0;               /* nothing queued */
    *value = q->items[q->head];
    q->head = QUEUE_NEXT(q->head);
    return 1;
}
