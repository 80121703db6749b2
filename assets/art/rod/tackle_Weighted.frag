<path d="M 8 2.6 L 8 5"/><path d="M 4 8 C 4 5 12 5 12 8 L 11 13 C 10 15 6 15 5 13 Z" fill="#6d6d82"/><path d="M 6 7 Q 7 6 8 6" fill="none" stroke="#d0d0dc" stroke-width="0.8"/>
